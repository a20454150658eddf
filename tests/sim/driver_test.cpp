// The driver, with small effects built in-process against the host interface:
// parameter setup, stacks rendered in order at a time and depth, parameter
// changes stored back, dynamic flags, and every call recorded.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "sim/driver.h"
#include "sim/in_process_effects.h"
#include "sim/masks.h"
#include "support/sim_support.h"

namespace {

using Sim::BitDepth;

using InProcessEffects::checkoutWorlds;
using InProcessEffects::effectType;
using InProcessEffects::preRender;

// Writes change(src) into every pixel of out, stepping rows by each world's own rowbytes since
// rows may be padded; the loops use in's width and height, so out must be at least that large and
// Pixel must match both worlds' depth.
template <typename Pixel, typename Change>
void eachPixel(const PF_EffectWorld& in, PF_EffectWorld& out, Change change) {
    for (A_long y = 0; y < in.height; ++y) {
        const auto* src = reinterpret_cast<const Pixel*>(static_cast<const char*>(in.data) + y * in.rowbytes);
        auto* dst = reinterpret_cast<Pixel*>(static_cast<char*>(out.data) + y * out.rowbytes);
        for (A_long x = 0; x < in.width; ++x) dst[x] = change(src[x]);
    }
}

// "Set Red": one slider, "Value" (default 7); sets every pixel's red to it (8 bits).
PF_Err setRedEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef* params[], PF_LayerDef*, void* extra) {
    switch (cmd) {
        case PF_Cmd_PARAMS_SETUP: {
            PF_ParamDef def{};
            def.param_type = PF_Param_SLIDER;
            std::strcpy(def.name, "Value");
            def.uu.id = 1;
            def.u.sd.value = def.u.sd.dephault = 7;
            def.u.sd.valid_max = def.u.sd.slider_max = 255;
            // Two parameters: the input layer at index 0 and the slider.
            out->num_params = 2;
            return in->inter.add_param(in->effect_ref, -1, &def);
        }
        case PF_Cmd_SMART_PRE_RENDER: return preRender(in, static_cast<PF_PreRenderExtra*>(extra));
        case PF_Cmd_SMART_RENDER: {
            PF_EffectWorld *input = nullptr, *output = nullptr;
            // If checkoutWorlds fails the slider is never checked out, so there is nothing to
            // check in.
            if (PF_Err err = checkoutWorlds(in, static_cast<PF_SmartRenderExtra*>(extra), &input, &output)) return err;
            PF_ParamDef value{};
            // The slider is read at the render's current time, so keyframed values change per
            // frame.
            if (PF_Err err = in->inter.checkout_param(in->effect_ref, 1, in->current_time, in->time_step,
                                                      in->time_scale, &value)) {
                return err;
            }
            // The slider's range is 0 to 255, so the value fits one 8-bit channel.
            const auto red = static_cast<A_u_char>(value.u.sd.value);
            // Written for 8-bit pixels; the tests render it at 8 bits or switch it off.
            eachPixel<PF_Pixel8>(*input, *output, [red](PF_Pixel8 p) {
                p.red = red;
                return p;
            });
            return in->inter.checkin_param(in->effect_ref, &value);
        }
        case PF_Cmd_USER_CHANGED_PARAM:
            // Answers any user change by setting the slider to 42 and flagging it changed, so the
            // host stores the value back.
            params[1]->u.sd.value = 42;
            params[1]->uu.change_flags = PF_ChangeFlag_CHANGED_VALUE;
            return PF_Err_NONE;
        case PF_Cmd_QUERY_DYNAMIC_FLAGS:
            // The flag follows the current value: with the default 7 it stays clear, after the
            // change to 42 it is set.
            if (params[1]->u.sd.value > 10) out->out_flags |= PF_OutFlag_I_USE_SHUTTER_ANGLE;
            return PF_Err_NONE;
        default: return PF_Err_NONE;
    }
}

// "Red To Blue": copies red into blue; fails with 513 when its input's green is 13 (asking the host to show why)
// or 14 (with the same message, not asking).
PF_Err redToBlueEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef*[], PF_LayerDef*, void* extra) {
    switch (cmd) {
        // The text the driver returns from about().
        case PF_Cmd_ABOUT: std::strcpy(out->return_msg, "Red To Blue, v1.0.0\rTest"); return PF_Err_NONE;
        // One parameter: only the input layer.
        case PF_Cmd_PARAMS_SETUP: out->num_params = 1; return PF_Err_NONE;
        case PF_Cmd_SMART_PRE_RENDER: return preRender(in, static_cast<PF_PreRenderExtra*>(extra));
        case PF_Cmd_SMART_RENDER: {
            PF_EffectWorld *input = nullptr, *output = nullptr;
            if (PF_Err err = checkoutWorlds(in, static_cast<PF_SmartRenderExtra*>(extra), &input, &output)) return err;
            // Only the first pixel of the first row decides a failure; a solid layer has the same
            // green everywhere.
            const A_u_char green = static_cast<const PF_Pixel8*>(input->data)->green;
            if (green == 13 || green == 14) {
                std::strcpy(out->return_msg, "unlucky");
                // Both cases return the same error and message; only 13 asks the host to show it.
                if (green == 13) out->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
                return PF_Err_INVALID_INDEX;
            }
            eachPixel<PF_Pixel8>(*input, *output, [](PF_Pixel8 p) {
                p.blue = p.red;
                return p;
            });
            return PF_Err_NONE;
        }
        default: return PF_Err_NONE;
    }
}

// "Copy": the input copied to the output by the host's copy callback, any depth.
PF_Err copyEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef*[], PF_LayerDef*, void* extra) {
    return InProcessEffects::copyInput(cmd, in, out, extra);
}

// "Step": copies like "Copy" and keeps the frame step and time it was handed, in seconds
// and as handed.
struct StepSeen {
    // Seconds: time_step and current_time divided by time_scale.
    double step = 0.0;
    double time = 0.0;
    // The raw values exactly as in PF_InData.
    A_long rawStep = 0;
    A_u_long rawScale = 0;
    A_long rawTime = 0;
};
// Global because entry points are plain functions; the smart render, the last command of a render,
// leaves its values here.
StepSeen stepSeen;

PF_Err stepEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    if (cmd == PF_Cmd_SMART_PRE_RENDER || cmd == PF_Cmd_SMART_RENDER) {
        // A zero time_scale would divide by zero, so it is treated as 1 for the seconds; the raw
        // fields still show 0.
        const double scale = in->time_scale ? double(in->time_scale) : 1.0;
        stepSeen = {in->time_step / scale, in->current_time / scale, in->time_step, in->time_scale, in->current_time};
    }
    return copyEntry(cmd, in, out, params, output, extra);
}

// Throws an int from every command, for the test of how the driver handles an exception leaving an
// entry point.
PF_Err throwingEntry(PF_Cmd, PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, void*) { throw 1; }

// "Look": one layer parameter; its output is the layer it names with red at 255 (same size).
PF_Err lookEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef*[], PF_LayerDef*, void* extra) {
    switch (cmd) {
        case PF_Cmd_PARAMS_SETUP: {
            PF_ParamDef def{};
            def.param_type = PF_Param_LAYER;
            std::strcpy(def.name, "Layer");
            def.uu.id = 1;
            // Two parameters: the input layer and the layer parameter.
            out->num_params = 2;
            return in->inter.add_param(in->effect_ref, -1, &def);
        }
        case PF_Cmd_SMART_PRE_RENDER: return preRender(in, static_cast<PF_PreRenderExtra*>(extra));
        case PF_Cmd_SMART_RENDER: {
            PF_ParamDef layer{};
            if (PF_Err err = in->inter.checkout_param(in->effect_ref, 1, in->current_time, in->time_step,
                                                      in->time_scale, &layer)) {
                return err;
            }
            PF_EffectWorld* output = nullptr;
            // The output is checked out even when the layer parameter names no layer; then it is
            // left as the host gave it.
            PF_Err err = static_cast<PF_SmartRenderExtra*>(extra)->cb->checkout_output(in->effect_ref, &output);
            if (!err && layer.u.ld.data) {
                // Walks the named layer's size, so the output must be at least that large.
                eachPixel<PF_Pixel8>(layer.u.ld, *output, [](PF_Pixel8 p) {
                    p.red = 255;
                    return p;
                });
            }
            // Checked in whatever happened after the checkout, returning the first error: a failed
            // output checkout wins over the check-in's result.
            const PF_Err checkin = in->inter.checkin_param(in->effect_ref, &layer);
            return err ? err : checkin;
        }
        default: return PF_Err_NONE;
    }
}

class DriverTest : public TestSupport::HostTest {
protected:
    Sim::Project project;
    // A 6 x 4 composition with one full-size solid; colours are given alpha first, so green 0.2 is
    // 51 at 8 bits.
    Sim::Composition& comp = project.addComposition(6, 4, 30, 1, 5.0);
    Sim::Layer& layer = comp.addSolidLayer("solid", {1.0, 0.0, 0.2, 0.0});
    Sim::Driver driver{host};
    Sim::EffectType setRed = effectType("Test.SetRed", setRedEntry);
    Sim::EffectType redToBlue = effectType("Test.RedToBlue", redToBlueEntry);
    Sim::EffectType copy = effectType("Test.Copy", copyEntry);
};

TEST_F(DriverTest, RendersTheStackInOrderAtTheAskedTime) {
    Sim::EffectInstance* first = nullptr;
    ASSERT_EQ(driver.applyEffect(layer, setRed, &first), PF_Err_NONE);
    ASSERT_EQ(driver.applyEffect(layer, redToBlue), PF_Err_NONE);
    // Two parameters: the input layer and the slider, whose default 7 is its constant value at
    // time 0.
    ASSERT_EQ(first->params().size(), 2u);
    EXPECT_EQ(first->param(1).value.at(0), std::vector<double>{7.0});

    Sim::RenderResult r = driver.render(layer, 0.0, BitDepth::Eight);
    ASSERT_EQ(r.err, PF_Err_NONE);
    EXPECT_EQ(r.output->at<PF_Pixel8>(5, 3).red, 7);
    EXPECT_EQ(r.output->at<PF_Pixel8>(5, 3).blue, 7);  // the second effect saw the first's output
    // Green 51 is the solid's 0.2 times 255, untouched by both effects.
    EXPECT_EQ(r.output->at<PF_Pixel8>(5, 3).green, 51);

    // Keys 0 at 0 s and 100 at 1 s; with the in point at 0.25, composition time 0.75 is layer time
    // 0.5, giving 50, which the second effect copies to blue.
    first->param(1).value.setKeyframes({{0.0, {0.0}}, {1.0, {100.0}}});
    layer.inPoint = 0.25;
    r = driver.render(layer, 0.75, BitDepth::Eight);  // layer time 0.5
    ASSERT_EQ(r.err, PF_Err_NONE);
    EXPECT_EQ(r.output->at<PF_Pixel8>(0, 0).blue, 50);

    const auto& commands = host.records().commands;
    // Two parameter setups, then each render sends pre-render and render to both effects: 2 + 4 +
    // 4 commands, the first render's starting at index 2.
    ASSERT_EQ(commands.size(), 2u + 4u + 4u);
    EXPECT_EQ(commands[2].effect, "Test.SetRed");
    EXPECT_EQ(commands[2].cmd, PF_Cmd_SMART_PRE_RENDER);
    EXPECT_EQ(commands[3].cmd, PF_Cmd_SMART_RENDER);
    EXPECT_EQ(commands[4].effect, "Test.RedToBlue");
}

TEST_F(DriverTest, TheFrameStepIsInTheLayersTimeScaledByItsStretch) {
    const Sim::EffectType step = effectType("Test.Step", stepEntry);
    ASSERT_EQ(driver.applyEffect(layer, step), PF_Err_NONE);
    // With the layer starting at 0 and a step of 1/30 s at a stretch of 1, the step is 1/30
    // divided by the stretch and layer time is 0.5 divided by it; stretch 2 gives 1/60 and 0.25,
    // and -1 makes both negative.
    const struct {
        double stretch;
        double step;
        double time;  // at composition time 0.5
    } cases[] = {{1.0, 1.0 / 30, 0.5}, {2.0, 1.0 / 60, 0.25}, {0.5, 1.0 / 15, 1.0}, {-1.0, -1.0 / 30, -0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stretch);
        layer.setStretch(c.stretch);
        ASSERT_EQ(driver.render(layer, 0.5, BitDepth::Eight).err, PF_Err_NONE);
        EXPECT_NEAR(stepSeen.step, c.step, 1e-12);
        EXPECT_NEAR(stepSeen.time, c.time, 1e-12);
    }
}

TEST_F(DriverTest, ATestCanSetTheStepAndScaleItsCommandsCarryZeroIncluded) {
    const Sim::EffectType step = effectType("Test.Step", stepEntry);
    ASSERT_EQ(driver.applyEffect(layer, step), PF_Err_NONE);
    // Empty timing fields keep the driver's defaults, a step of 1 at scale 30; raw time is
    // composition time 0.5 in the scale: 15 at 30, 300 at 600, and 0 when the scale is 0.
    const struct {
        Sim::CommandTiming timing;
        A_long step;
        A_u_long scale;
        A_long time;  // at composition time 0.5
        PF_Err err;   // the effect's check-out of its input at a scale of 0 is refused
    } cases[] = {{{}, 1, 30, 15, PF_Err_NONE},
                 {{0, {}}, 0, 30, 15, PF_Err_NONE},
                 {{{}, 0}, 1, 0, 0, PF_Err_BAD_CALLBACK_PARAM},
                 {{2, 600}, 2, 600, 300, PF_Err_NONE}};
    for (const auto& c : cases) {
        // The timing persists across renders, so each case sets its own.
        driver.setTiming(c.timing);
        EXPECT_EQ(driver.render(layer, 0.5, BitDepth::Eight).err, c.err);
        // stepEntry records before the copy runs, so these hold even in the case whose checkout
        // fails.
        EXPECT_EQ(stepSeen.rawStep, c.step);
        EXPECT_EQ(stepSeen.rawScale, c.scale);
        EXPECT_EQ(stepSeen.rawTime, c.time);
    }
}

TEST_F(DriverTest, ALayerNotVisibleRendersTransparentWithoutItsEffects) {
    ASSERT_EQ(driver.applyEffect(layer, setRed), PF_Err_NONE);
    // Visible only from 1 s for 1 s; 0.5 is before and 2.0 at the end, which counts as outside.
    layer.inPoint = 1.0;
    layer.duration = 1.0;
    for (double t : {0.5, 2.0}) {
        const Sim::RenderResult r = driver.render(layer, t, BitDepth::Sixteen);
        ASSERT_EQ(r.err, PF_Err_NONE);
        // An all-zero world of the same size and depth as the output.
        const Sim::World transparent(6, 4, BitDepth::Sixteen);
        EXPECT_TRUE(TestSupport::samePixels(*transparent.def(), *r.output->def()));
    }
    // Neither render sends any command to setRed.
    EXPECT_EQ(host.records().commands.size(), 1u);  // parameter setup only
}

// The return message is shown, as a host shows it, only when the effect asks for it.
TEST_F(DriverTest, AFailingEffectStopsTheStackWithTheMessageItAsksToShow) {
    ASSERT_EQ(driver.applyEffect(layer, copy), PF_Err_NONE);
    ASSERT_EQ(driver.applyEffect(layer, redToBlue), PF_Err_NONE);
    // The stack is copy, redToBlue, setRed; a failure at index 1 means setRed never runs.
    ASSERT_EQ(driver.applyEffect(layer, setRed), PF_Err_NONE);
    // Green 13 asks for the message and gets it shown; 14 returns the same message without asking,
    // so none is shown.
    for (const auto& [green, shown] : {std::pair<int, std::string>{13, "unlucky"}, {14, ""}}) {
        // Green given as green / 255 so that at 8 bits the effect reads exactly 13 or 14.
        layer.setSolid({1.0, 0.0, green / 255.0, 0.0});
        const Sim::RenderResult r = driver.render(layer, 0.0, BitDepth::Eight);
        EXPECT_EQ(r.err, PF_Err_INVALID_INDEX) << green;
        // failedEffect is the zero-based index of redToBlue in the stack.
        EXPECT_EQ(r.failedEffect, 1) << green;
        EXPECT_EQ(r.message, shown) << green;
        // A failed render yields no output at all.
        EXPECT_EQ(r.output, nullptr) << green;
    }
}

TEST_F(DriverTest, InactiveEffectsAreSkipped) {
    Sim::EffectInstance* red = nullptr;
    ASSERT_EQ(driver.applyEffect(layer, setRed, &red), PF_Err_NONE);
    // Switched off, the effect is not run, so the solid's red 0 stays.
    red->active = false;
    const Sim::RenderResult r = driver.render(layer, 0.0, BitDepth::Eight);
    ASSERT_EQ(r.err, PF_Err_NONE);
    EXPECT_EQ(r.output->at<PF_Pixel8>(0, 0).red, 0);
}

TEST_F(DriverTest, PassThroughKeepsPixelsBitExactAtEveryDepth) {
    ASSERT_EQ(driver.applyEffect(layer, copy), PF_Err_NONE);
    ASSERT_EQ(driver.applyEffect(layer, copy), PF_Err_NONE);
    for (BitDepth depth : {BitDepth::Eight, BitDepth::Sixteen, BitDepth::Float}) {
        // A patterned 7 x 5 image at each depth, passed through two copies, must come back
        // identical.
        layer.setImage(std::make_shared<Sim::World>(TestSupport::patternWorld(7, 5, depth)));
        const Sim::RenderResult r = driver.render(layer, 0.0, depth);
        ASSERT_EQ(r.err, PF_Err_NONE);
        EXPECT_TRUE(TestSupport::samePixels(*layer.image()->def(), *r.output->def())) << int(depth);
    }
}

TEST_F(DriverTest, ChangedParametersAreStoredBackAndFlagsQueried) {
    Sim::EffectInstance* red = nullptr;
    ASSERT_EQ(driver.applyEffect(layer, setRed, &red), PF_Err_NONE);
    A_long flags = 0, flags2 = -1;
    ASSERT_EQ(driver.queryDynamicFlags(layer, *red, 0.0, &flags, &flags2), PF_Err_NONE);
    // Before any change the slider is 7, not above 10, so only PF_OutFlag_DEEP_COLOR_AWARE is set;
    // flags2 is reset from -1 to 0.
    EXPECT_EQ(flags, PF_OutFlag_DEEP_COLOR_AWARE);
    EXPECT_EQ(flags2, 0);
    // The entry sets the slider to 42 during the command and the driver stores it back into the
    // instance.
    ASSERT_EQ(driver.userChangedParam(layer, *red, 1, 0.0), PF_Err_NONE);
    EXPECT_EQ(red->param(1).value.at(0), std::vector<double>{42.0});
    ASSERT_EQ(driver.queryDynamicFlags(layer, *red, 0.0, &flags, &flags2), PF_Err_NONE);
    // 42 is above 10, so the shutter-angle flag is now added.
    EXPECT_EQ(flags, PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_I_USE_SHUTTER_ANGLE);

    red->param(1).value.setKeyframes({{0.0, {0.0}}, {2.0, {2.0}}});
    // With the slider keyframed, the stored-back 42 becomes a new key at 1.0 beside the two
    // existing ones rather than replacing the animation.
    ASSERT_EQ(driver.userChangedParam(layer, *red, 1, 1.0), PF_Err_NONE);  // keyed at the command's time
    EXPECT_EQ(red->param(1).value.keyframes().size(), 3u);
    EXPECT_EQ(red->param(1).value.at(1.0), std::vector<double>{42.0});
    // setRed ignores these commands, so both only need to return no error.
    EXPECT_EQ(driver.updateParamsUi(layer, *red, 0.0), PF_Err_NONE);
    EXPECT_EQ(driver.doDialog(layer, *red, 0.0), PF_Err_NONE);
}

TEST_F(DriverTest, AboutAndParameterCountChecks) {
    std::string text;
    EXPECT_EQ(driver.about(redToBlue, &text), PF_Err_NONE);
    EXPECT_EQ(text, "Red To Blue, v1.0.0\rTest");

    // Claims 3 parameters while adding none beyond the input, so the driver counts 1 added.
    Sim::EffectType liar = effectType("Test.Liar", [](PF_Cmd cmd, PF_InData*, PF_OutData* out, PF_ParamDef*[],
                                                       PF_LayerDef*, void*) -> PF_Err {
        if (cmd == PF_Cmd_PARAMS_SETUP) out->num_params = 3;
        return PF_Err_NONE;
    });
    // The driver refuses the effect, leaves the layer's stack empty and reports the mismatch once
    // as a host message.
    EXPECT_EQ(driver.applyEffect(layer, liar), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_TRUE(layer.effects().empty());
    ASSERT_EQ(host.records().hostMessages.size(), 1u);
    EXPECT_EQ(host.records().hostMessages[0], "Test.Liar: parameter setup reports 3 parameters but added 1");
    host.records().hostMessages.clear();
}

TEST_F(DriverTest, PointDefaultsInPercentStartAtThatPlaceOnTheLayer) {
    const Sim::EffectType pointer = effectType("Test.Point", [](PF_Cmd cmd, PF_InData* in, PF_OutData* out,
                                                                PF_ParamDef*[], PF_LayerDef*, void*) -> PF_Err {
        if (cmd != PF_Cmd_PARAMS_SETUP) return PF_Err_NONE;
        PF_ParamDef def{};
        def.param_type = PF_Param_POINT;
        std::strcpy(def.name, "Where");
        def.uu.id = 1;
        // Fixed-point 16.16 values: 50 << 16 is 50.0 and 25 << 16 is 25.0, percentages of the
        // layer's width and height.
        def.u.td.x_value = def.u.td.x_dephault = 50 << 16;
        def.u.td.y_value = def.u.td.y_dephault = 25 << 16;
        out->num_params = 2;
        return in->inter.add_param(in->effect_ref, -1, &def);
    });
    Sim::EffectInstance* applied = nullptr;
    ASSERT_EQ(driver.applyEffect(layer, pointer, &applied), PF_Err_NONE);
    EXPECT_EQ(applied->param(1).value.at(0.0), (std::vector<double>{3.0, 1.0}));  // of the 6 x 4 layer
    EXPECT_EQ(applied->param(1).def.u.td.x_dephault, 50 << 16);                     // the definition as added
}

TEST_F(DriverTest, AnExceptionFromAnEntryPointBecomesInternalDamage) {
    // expectClean is cleared because this test leaves an escaped exception recorded on purpose.
    expectClean = false;
    const Sim::EffectType thrower = effectType("Test.Throws", throwingEntry);
    // The thrown int comes back from applyEffect as PF_Err_INTERNAL_STRUCT_DAMAGED and is counted
    // once.
    EXPECT_EQ(driver.applyEffect(layer, thrower), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(host.records().escapedExceptions, 1);
}

// Layer parameters naming another layer: the host delivers that layer's image at the matching
// composition time (in point and stretch), cut by its masks and run through its effects, at the
// command's depth and resolution; solid colours may change over time. The fixture: the effect
// layer "own" (layer 1) with an effect whose one layer parameter names "source" (layer 2).
class LayerImageTest : public TestSupport::HostTest {
protected:
    // Source keys run from black at 0 s to green at 2 s, so its green is half its layer time up to
    // 2 s.
    LayerImageTest() {
        source.setSolidKeyframes({{0.0, {1.0, 0.0, 0.0, 0.0}}, {2.0, {1.0, 0.0, 1.0, 0.0}}});  // black to green
        PF_ParamDef def{};
        def.param_type = PF_Param_LAYER;
        // The instance has no effect type; its first added parameter becomes parameter 1, set to 2
        // to name "source".
        effect.addParam(def);
        effect.param(1).value.setConstant({2.0});
    }

    // The layer parameter checked out at the effect layer's time t, 8 bits unless given.
    std::shared_ptr<Sim::World> checkout(double t, Sim::CommandSetup setup = {}) {
        // Commands run as if from "own", the effect layer.
        setup.layer = &own;
        Sim::CommandScope scope(host, &effect, setup);
        PF_InData* in = scope.inData();
        PF_ParamDef got{};
        // Time is given in milliseconds: t * 1000 over a scale of 1000, with a step of 1.
        EXPECT_EQ(in->inter.checkout_param(in->effect_ref, 1, A_long(t * 1000), 1, 1000, &got), PF_Err_NONE);
        std::shared_ptr<Sim::World> copy;
        // A null data pointer means no world was delivered, and the result stays empty.
        if (got.u.ld.data) {
            // Copied row by row because the copy's rowbytes may differ from the checked-out
            // world's, and before check-in so the test keeps the pixels afterwards.
            copy = std::make_shared<Sim::World>(got.u.ld.width, got.u.ld.height, Sim::depthOf(got.u.ld));
            for (int y = 0; y < got.u.ld.height; ++y)
                std::memcpy(static_cast<char*>(copy->def()->data) + y * copy->rowbytes(),
                            static_cast<const char*>(got.u.ld.data) + y * got.u.ld.rowbytes,
                            std::size_t(got.u.ld.width) * Sim::pixelSize(copy->depth()));
        }
        EXPECT_EQ(in->inter.checkin_param(in->effect_ref, &got), PF_Err_NONE);
        return copy;
    }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(8, 6, 30, 1, 10.0);
    Sim::Layer& own = comp.addSolidLayer("own", {1.0, 0.0, 0.0, 1.0});
    // Layer 2, a 4 x 4 solid, transparent black until the constructor keys it.
    Sim::Layer& source = comp.addSolidLayer("source", {1.0, 0.0, 0.0, 0.0}, 4, 4);
    Sim::EffectInstance effect{nullptr};
    Sim::Driver driver{host};
    Sim::EffectType setRed = effectType("Test.SetRed", setRedEntry);
    Sim::EffectType lookType = effectType("Test.Look", lookEntry);
};

TEST_F(LayerImageTest, AKeyframedSolidIsMetAtTheMatchingCompositionTime) {
    // Each case expects green = source layer time / 2, held at 1 after 2 s: own time 5 gives 1.0,
    // and in the last case composition time 3 minus in point 1, over stretch 2, gives layer time 1
    // and green 0.5.
    const struct {
        double ownInPoint, sourceInPoint, sourceStretch, ownTime, green;
    } cases[] = {
        {0.0, 0.0, 1.0, 0.0, 0.0},  {0.0, 0.0, 1.0, 1.0, 0.5}, {0.0, 0.0, 1.0, 5.0, 1.0},
        {1.0, 0.0, 1.0, 0.0, 0.5},  // own layer time 0 is composition time 1
        {0.0, 1.0, 1.0, 2.0, 0.5},  // the source starts at 1: its layer time is 1
        {0.0, 1.0, 2.0, 3.0, 0.5},  // stretched: (3 - 1) / 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "own time " << c.ownTime << ", source in " << c.sourceInPoint
                                        << ", stretch " << c.sourceStretch);
        own.inPoint = c.ownInPoint;
        source.inPoint = c.sourceInPoint;
        source.setStretch(c.sourceStretch);
        const auto world = checkout(c.ownTime, {});
        ASSERT_TRUE(world);
        // Half an 8-bit step of tolerance for the interpolated green.
        EXPECT_NEAR(world->colorAt(3, 3).green, c.green, 0.5 / 255);
        EXPECT_EQ(world->colorAt(3, 3).alpha, 1.0);
    }
}

TEST_F(LayerImageTest, ALayerOutsideItsTimeIsTransparentOfItsSize) {
    // Visible from 2 s to 3 s; both test times fall outside.
    source.inPoint = 2.0;
    source.duration = 1.0;
    // The effect on the source must not run: the result stays all zero, with no red 7.
    ASSERT_EQ(driver.applyEffect(source, setRed), PF_Err_NONE);
    for (double t : {1.0, 3.5}) {
        const auto world = checkout(t);
        ASSERT_TRUE(world);
        EXPECT_EQ(world->width(), 4);
        EXPECT_TRUE(Sim::samePixels(*world->def(), *Sim::World(4, 4, BitDepth::Eight).def()));
    }
}

TEST_F(LayerImageTest, ClosedMasksCutTheLayerAndOpenOnesDoNot) {
    source.setSolid({1.0, 0.0, 0.0, 1.0});
    // An open path is added as a mask but cuts nothing.
    Sim::addMask(source, Sim::polygonPath({{1, 1}, {3, 1}, {3, 3}, {1, 3}}, false));  // open: no cut
    auto world = checkout(0.0);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->colorAt(0, 0).alpha, 1.0);

    // The closed square keeps columns and rows 1 and 2; every pixel outside all closed masks
    // becomes transparent.
    Sim::addMask(source, Sim::polygonPath({{1, 1}, {3, 1}, {3, 3}, {1, 3}}));
    // A keyframed square that moves right by 1 pixel at 1 s: cuts in a second place.
    Sim::addMask(source, {{0.0, Sim::polygonPath({{0, 3}, {1, 3}, {1, 4}, {0, 4}})},
                          {1.0, Sim::polygonPath({{1, 3}, {2, 3}, {2, 4}, {1, 4}})}});
    for (double t : {0.0, 1.0}) {
        SCOPED_TRACE(t);
        world = checkout(t);
        ASSERT_TRUE(world);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool inSquare = x >= 1 && x < 3 && y >= 1 && y < 3;
                // The moving mask covers row 3 at column 0 at 0 s and at column 1 at 1 s.
                const bool inMoving = y == 3 && x == (t == 0.0 ? 0 : 1);
                EXPECT_EQ(world->colorAt(x, y).alpha, inSquare || inMoving ? 1.0 : 0.0) << x << ", " << y;
            }
        }
    }
}

TEST_F(LayerImageTest, TheLayersEffectsRunAtTheCommandsDepthAndResolution) {
    ASSERT_EQ(driver.applyEffect(source, setRed), PF_Err_NONE);
    Sim::CommandSetup half;
    // Half resolution on both axes turns the 4 x 4 source into 2 x 2.
    half.downsampleX = half.downsampleY = {1, 2};
    auto world = checkout(2.0, half);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->width(), 2);
    EXPECT_EQ(world->height(), 2);
    // At 2 s the source is fully green, and setRed's default 7 is in red: the effect ran at the
    // reduced size.
    EXPECT_EQ(world->at<PF_Pixel8>(1, 1).red, 7);
    EXPECT_EQ(world->at<PF_Pixel8>(1, 1).green, 255);

    Sim::CommandSetup deep;
    deep.depth = BitDepth::Sixteen;
    source.effects().front()->active = false;  // the test effect writes 8 bits only
    world = checkout(2.0, deep);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->depth(), BitDepth::Sixteen);
    // Full green at 16 bits is 32768.
    EXPECT_EQ(world->at<PF_Pixel16>(0, 0).green, 32768);
}

TEST_F(LayerImageTest, ALayerThatNamesItselfEndsAtItsMaskedSource) {
    Sim::EffectInstance* look = nullptr;
    ASSERT_EQ(driver.applyEffect(source, lookType, &look), PF_Err_NONE);
    look->param(1).value.setConstant({2.0});  // the source layer itself, by number
    const auto world = checkout(2.0);
    ASSERT_TRUE(world);
    // Red 255 with green 255 means the look effect received the source's own green image; no host
    // message means the self-reference was not reported as a failure.
    EXPECT_EQ(world->at<PF_Pixel8>(0, 0).red, 255);
    EXPECT_EQ(world->at<PF_Pixel8>(0, 0).green, 255);
    EXPECT_TRUE(host.records().hostMessages.empty());
}

// The host's complaint about a layer whose effects failed names it as messages show names: escaped.
TEST_F(LayerImageTest, AFailedLayerIsNamedEscaped) {
    const Sim::EffectType redToBlue = effectType("Test.RedToBlue", redToBlueEntry);
    ASSERT_EQ(driver.applyEffect(source, redToBlue), PF_Err_NONE);
    source.setSolidKeyframes({{0.0, {1.0, 0.0, 13 / 255.0, 0.0}}});  // a green the effect fails on
    // The name holds an escape sequence, a newline and non-printing characters, which the message
    // writes as escapes.
    source.setName("sour\x1b[31mce\n\xe2\x80\xae");
    // The returned world is ignored; only the host message is checked.
    checkout(0.0);
    ASSERT_EQ(host.records().hostMessages.size(), 1u);
    EXPECT_EQ(host.records().hostMessages[0],
              R"(layer "sour\u001b[31mce\n\u202e": effect 0 failed with )" + std::to_string(PF_Err_INVALID_INDEX));
    host.records().hostMessages.clear();
}

// A layer's pixels asked for after the user's stop are not made when they are more than a piece to clear and paint (an
// image layer's are hundreds of megabytes): the checkout is refused with the cancel, as an output asked for then is,
// and leaves nothing to check in.
TEST_F(LayerImageTest, ALargeLayerAskedForAfterTheStopIsRefusedWithTheCancel) {
    // Layer 3, a 2048 x 1024 image; at float depth, 16 bytes per pixel, that is 32 MB.
    comp.addImageLayer("picture", std::make_shared<const Sim::World>(2048, 1024, BitDepth::Eight));
    effect.param(1).value.setConstant({3.0});
    // Simulates the user's stop before any checkout.
    host.faults().raiseAbort();
    Sim::CommandSetup setup;
    setup.layer = &own;
    setup.depth = BitDepth::Float;  // 32 MB: two pieces
    Sim::CommandScope scope(host, &effect, setup);
    PF_InData* in = scope.inData();
    PF_ParamDef param{};
    EXPECT_EQ(in->inter.checkout_param(in->effect_ref, 1, 0, 1, 1000, &param), PF_Interrupt_CANCEL);
    EXPECT_EQ(param.u.ld.data, nullptr);
    // The refused checkout is recorded with the cancel as its result.
    EXPECT_EQ(host.records().checkouts.back().result, PF_Interrupt_CANCEL);
    PF_RenderRequest request{};
    PF_CheckoutResult result{};
    // Asking for the layer under checkout id 7 still succeeds; only fetching its pixels is
    // refused.
    ASSERT_EQ(scope.checkoutLayer(1, 7, &request, 0, 1000, &result), PF_Err_NONE);
    PF_EffectWorld* pixels = nullptr;
    EXPECT_EQ(scope.checkoutLayerPixels(7, &pixels), PF_Interrupt_CANCEL);
    EXPECT_EQ(pixels, nullptr);
}

TEST(SolidKeyframes, HoldKeepsTheEarlierColour) {
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(2, 2);
    Sim::Layer& layer = comp.addSolidLayer("s", {1, 1, 1, 1});
    // Hold on the first key keeps its colour until the next key at 1 s, which then applies
    // exactly.
    layer.setSolidKeyframes({{0.0, {1.0, 1.0, 0.0, 0.0}, Sim::Interpolation::Hold}, {1.0, {1.0, 0.0, 0.0, 1.0}}});
    EXPECT_EQ(layer.solid(0.9).red, 1.0);
    EXPECT_EQ(layer.solid(1.0).blue, 1.0);
    // The source at 8 bits in the hold has red 255, the held red of 1.0.
    EXPECT_EQ(layer.source(BitDepth::Eight, 0.5).at<PF_Pixel8>(0, 0).red, 255);
}

}  // namespace
