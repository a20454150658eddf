// Drawing one frame through the simulated host: motion-blur sample times and the choice of
// motion blur, the temporary world, compositing with "On Original", blending mode and
// opacity, abort, and the pass-through object.
#include <gtest/gtest.h>

#include "App/MotionBlurSamples.h"
#include "molecules_app/app_test_support.h"
#include "support/sim_support.h"

namespace {

using namespace MoleculesAppTest;
using namespace Molecules;
using Orvane::Plugin::ParameterUnionValue;

// Host times as comparable (value, scale) pairs.
using Time = std::pair<A_long, A_u_long>;
// Turns an A_Time into a pair so that EXPECT_EQ compares value and scale exactly, with no
// reduction: 3/2 and 6/4 differ.
Time timeOf(const A_Time& t) { return {t.value, t.scale}; }

// Sample i of n lies at start + span * i / (n - 1), and a single sample sits at start. The seconds
// are truncated to 1e-5, then reduced. Sample 1 of 4 is 0.991667 + 0.016667 / 3 = 0.997222, kept
// as 99722/100000 and given as 49861/50000. Sample 2 is 1.0027777, truncated to 100277 rather than
// rounded to 100278.
TEST(MotionBlurSampleTimeTest, SamplesSpanTheShutterTruncatedToWholeHundredThousandths) {
    // 30 fps, shutter 180°, phase -90° at 1 s: opening at 1 - 0.25 / 30, open for 0.5 / 30.
    const double start = 1.0 - 0.25 / 30.0, span = 0.5 / 30.0;
    struct Case {
        int index, count;
        Time time;
    };
    const Case cases[] = {
        {0, 4, {49583, 50000}}, {1, 4, {49861, 50000}}, {2, 4, {100277, 100000}}, {3, 4, {100833, 100000}},
        {0, 1, {49583, 50000}},  // a single sample sits at the opening
        {1, 2, {100833, 100000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timeOf(Common::motionBlurSampleTime(start, span, c.index, c.count)), c.time)
            << c.index << "/" << c.count;
    }
    // Exact times keep their smallest fraction: 2.5 s is 5/2 and -0.25 s is -1/4.
    EXPECT_EQ(timeOf(Common::motionBlurSampleTime(2.5, 0.0, 0, 1)), Time(5, 2));
    EXPECT_EQ(timeOf(Common::motionBlurSampleTime(-0.25, 0.0, 0, 1)), Time(-1, 4));
    // A NaN start gives zero seconds as 0/1. A start too large for A_long clamps the value to its
    // maximum.
    EXPECT_EQ(timeOf(Common::motionBlurSampleTime(std::nan(""), 0.0, 0, 1)), Time(0, 1));
    EXPECT_EQ(Common::motionBlurSampleTime(1e300, 0.0, 0, 1).value, 2147483647);
}

class FrameDrawingTest : public MoleculesAppFixture {
protected:
    // Sets the "Motion Blur" popup and the sample count in the values that the next run() reads.
    void motionBlur(int mode, int samples) {
        setValue(kValueMotionBlur, ParameterUnionValue::fromInteger(mode));
        setValue(kValueMotionBlurSamples, ParameterUnionValue::fromInteger(samples));
    }
    // Collects each recorded sample's composition time in draw order.
    std::vector<Time> sampleTimes() const {
        std::vector<Time> times;
        for (const auto& s : app->samples) times.push_back(timeOf(s.compTime));
        return times;
    }
    // Transfers the host recorded. Tests clear the records before execute() so that only that
    // call's transfers remain.
    const std::vector<Sim::TransferRecord>& transfers() { return host.records().transfers; }
};

TEST_F(FrameDrawingTest, MotionBlurSamplesFollowTheShutterOfTheOverrideOrTheComposition) {
    addElement(layer, kCircle, 1, 1);
    struct Case {
        bool override;
        double angle, phase;  // the override's; the composition keeps 180° and -90°
        std::vector<Time> times;
    };
    // Phase shifts the opening by phase/360 of a frame, and the span is angle/360 of a frame. With
    // 360° and 0°, the shutter opens at 1 s for 1/30 s, giving samples at 1, 1.011111, 1.022222
    // (51111/50000) and 1.033333. With 0° and 90°, every sample sits at 1 + 0.25/30 = 1.008333.
    const Case cases[] = {
        {true, 180, -90, {{49583, 50000}, {49861, 50000}, {100277, 100000}, {100833, 100000}}},
        {false, 0, 0, {{49583, 50000}, {49861, 50000}, {100277, 100000}, {100833, 100000}}},
        {true, 360, 0, {{1, 1}, {101111, 100000}, {51111, 50000}, {103333, 100000}}},
        {true, 0, 90, {{100833, 100000}, {100833, 100000}, {100833, 100000}, {100833, 100000}}},
    };
    comp.shutterAngle = 180;
    comp.shutterPhase = -90;
    motionBlur(kMotionBlurOn, 4);
    for (const Case& c : cases) {
        // With the override off, its angle and phase are ignored, and the composition's 180° and
        // -90° give the same times as the first case.
        setValue(kValueOverrideShutter, ParameterUnionValue::fromBool(c.override));
        setValue(kValueShutterAngle, ParameterUnionValue::fromDouble(c.angle));
        setValue(kValueShutterPhase, ParameterUnionValue::fromDouble(c.phase));
        ASSERT_EQ(run(1.0), PF_Err_NONE);
        EXPECT_EQ(sampleTimes(), c.times) << c.override << " " << c.angle << " " << c.phase;
    }
}

TEST_F(FrameDrawingTest, EachSampleReadsTimeAndTimeModeAtItsCompositionTime) {
    addElement(layer, kCircle, 1, 1);
    layer.inPoint = 0.5;  // layer time 1 s is composition time 1.5 s
    motionBlur(kMotionBlurOn, 2);
    setValue(kValueOverrideShutter, ParameterUnionValue::fromBool(true));
    setValue(kValueShutterAngle, ParameterUnionValue::fromDouble(360));
    setValue(kValueShutterPhase, ParameterUnionValue::fromDouble(0));
    // "Time(sec)" keyed in layer time: 0 at 1 s, 30 at 2 s; "Time Mode" Relative until 1.02 s.
    molecules->param(kParamTime).value.setKeyframes({{1.0, {0.0}}, {2.0, {30.0}}});
    molecules->param(kParamTimeMode)
        .value.setKeyframes({{0.0, {1.0}, Sim::Interpolation::Hold}, {1.02, {2.0}, Sim::Interpolation::Hold}});
    ASSERT_EQ(run(1.0), PF_Err_NONE);
    ASSERT_EQ(app->samples.size(), 2u);
    // run(1.0) is in layer time. With the in point at 0.5 the samples start at composition time
    // 1.5 s, and the second is 1.5 + 1/30, truncated to 1.53333. Back in layer time the first is
    // 1.0, still Relative, so its molecule time is "Time(sec)" 0 plus 1.0. The second is 1.03333,
    // past the 1.02 s hold, so Absolute gives the interpolated 30 * 0.03333 alone.
    EXPECT_EQ(timeOf(app->samples[0].compTime), Time(3, 2));
    EXPECT_DOUBLE_EQ(app->samples[0].moleculeTime, 0.0 + 1.0);  // relative: plus the layer time
    EXPECT_EQ(timeOf(app->samples[1].compTime), Time(153333, 100000));
    EXPECT_NEAR(app->samples[1].moleculeTime, 30.0 * 0.03333, 1e-9);  // absolute: "Time(sec)" alone
    // Every sample draws the one molecule into the one temporary world.
    EXPECT_EQ(labelsOf(*app->log), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(app->samples[0].output, app->samples[1].output);
    EXPECT_NE(app->samples[0].output, nullptr);
}

// Comp Settings draws the 3 requested samples only when the layer's motion-blur switch and the
// composition's enable flag are both set. Every other pair falls back to a single sample.
TEST_F(FrameDrawingTest, CompSettingsBlurOnlyWhenTheLayerAndTheCompositionBothDo) {
    addElement(layer, kCircle, 1, 1);
    struct Case {
        bool layerSwitch, compSwitch;
        std::size_t samples;
    };
    motionBlur(kMotionBlurCompSettings, 3);
    for (const Case& c : {Case{false, true, 1}, Case{true, false, 1}, Case{true, true, 3}, Case{false, false, 1}}) {
        layer.flags = c.layerSwitch ? AEGP_LayerFlag_MOTION_BLUR : 0;
        comp.flags = c.compSwitch ? AEGP_CompFlag_ENABLE_MOTION_BLUR : 0;
        ASSERT_EQ(run(1.0), PF_Err_NONE);
        EXPECT_EQ(app->samples.size(), c.samples) << c.layerSwitch << " " << c.compSwitch;
    }
    // Off draws one sample whatever flags the last case left.
    motionBlur(kMotionBlurOff, 3);
    ASSERT_EQ(run(1.0), PF_Err_NONE);
    ASSERT_EQ(app->samples.size(), 1u);  // at the frame's composition time
    EXPECT_EQ(double(app->samples[0].compTime.value) / app->samples[0].compTime.scale, 1.0);
}

// A sample count of 0 draws nothing, and the output must match a new blank world of the input's
// size at 8-bit depth.
TEST_F(FrameDrawingTest, NoSamplesDrawNothingAndLeaveAClearFrame) {
    addElement(layer, kCircle, 1, 1);
    motionBlur(kMotionBlurOn, 0);
    ASSERT_EQ(run(1.0), PF_Err_NONE);
    EXPECT_TRUE(app->samples.empty());
    const Sim::World blank(scope->input().width(), scope->input().height(), Sim::BitDepth::Eight);
    EXPECT_TRUE(TestSupport::samePixels(*blank.def(), *scope->output()->def()));
}

TEST_F(FrameDrawingTest, AnAbortEndsTheSamplesAndLeavesTheOutputUntouched) {
    motionBlur(kMotionBlurOn, 4);
    setValue(kValueOnOriginal, ParameterUnionValue::fromBool(true));
    addElement(layer, kCircle, 1, 1);
    // The abort fires at the first check. Exactly one sample is recorded, run() returns
    // PF_Interrupt_CANCEL, no transfer is made, and the output stays blank although "On Original"
    // is set.
    host.faults().triggerAbort(0);
    EXPECT_EQ(run(1.0), PF_Interrupt_CANCEL);
    EXPECT_EQ(app->samples.size(), 1u);
    EXPECT_TRUE(transfers().empty());
    const Sim::World blank(scope->input().width(), scope->input().height(), Sim::BitDepth::Eight);
    EXPECT_TRUE(TestSupport::samePixels(*blank.def(), *scope->output()->def()));
}

// Every host query of the frame set-up and of the sample loop ends the frame with its error:
// no sample is drawn and the output is not written, "On Original" notwithstanding.
TEST_F(FrameDrawingTest, AFailedHostQueryOfTheFrameDrawsNothingAndLeavesTheOutput) {
    addElement(layer, kCircle, 1, 1);
    // Both switches are on, so Comp Settings reaches the sampling path in the cases that use it.
    layer.flags = AEGP_LayerFlag_MOTION_BLUR;
    comp.flags = AEGP_CompFlag_ENABLE_MOTION_BLUR;
    setValue(kValueOnOriginal, ParameterUnionValue::fromBool(true));
    struct Case {
        const char* call;
        int nth;  // the scan of the text-layer slots converts the molecule time first
        int motionBlur;
    };
    // Each case fails one host call with 55 on the given call number. The motion-blur mode decides
    // which queries run: Comp Settings reads the flags, Off converts a single time, and On reads
    // the frame rate and shutter.
    const Case cases[] = {
        {"AEGP_GetLayerFlags", 1, kMotionBlurCompSettings},
        {"AEGP_GetCompFlags", 1, kMotionBlurCompSettings},
        {"AEGP_ConvertLayerToCompTime", 2, kMotionBlurOff},
        {"AEGP_ConvertLayerToCompTime", 2, kMotionBlurOn},
        {"AEGP_GetCompFramerate", 1, kMotionBlurOn},
        {"AEGP_GetCompShutterAnglePhase", 1, kMotionBlurOn},
        {"AEGP_ConvertCompToLayerTime", 2, kMotionBlurOn},  // the second sample's
    };
    for (const Case& c : cases) {
        motionBlur(c.motionBlur, 3);
        // smartRender prepares the frame first. The records are cleared afterwards so that
        // transfers() counts only execute().
        smartRender(1.0);
        host.records().clear();
        host.faults().failCall(c.call, c.nth, 55);
        app = probe();
        EXPECT_EQ(app->execute(), 55) << c.call << " " << c.motionBlur;
        // Only the failing layer-time conversion of the second sample leaves a sample, the first,
        // already recorded. Every other failure comes before any sample.
        EXPECT_EQ(app->samples.size(), std::string(c.call) == "AEGP_ConvertCompToLayerTime" ? 1u : 0u) << c.call;
        EXPECT_TRUE(transfers().empty()) << c.call;
        const Sim::World blank(scope->input().width(), scope->input().height(), Sim::BitDepth::Eight);
        EXPECT_TRUE(TestSupport::samePixels(*blank.def(), *scope->output()->def())) << c.call;
        // The fault is cleared so that the next case sees only its own.
        host.faults().clearCallFaults(c.call);
    }
}

// A molecule that fails to draw ends the sample: later molecules in the draw order are not
// drawn and nothing reaches the output.
TEST_F(FrameDrawingTest, AFailedMoleculeStopsTheLaterOnesAndTheFrame) {
    addElement(layer, kCircle, 1, 1);
    addElement(layer, kCircle, 2, 2);
    addElement(layer, kCircle, 3, 3);
    struct Case {
        int order;
        std::vector<std::string> draws;
    };
    // Descending draws 1, then the failing 2, and never reaches 3; ascending draws 3, then 2. In
    // both orders execute() returns the probe's draw error and the blank output is left untouched.
    for (const Case& c : {Case{kOrderDescending, {"1", "2"}}, Case{kOrderAscending, {"3", "2"}}}) {
        setValue(kValueOrder, ParameterUnionValue::fromInteger(c.order));
        smartRender();
        host.records().clear();
        app = probe();
        app->failingLabel = "2";
        EXPECT_EQ(app->execute(), ProbeApp::kDrawError) << c.order;
        EXPECT_EQ(labelsOf(*app->log), c.draws) << c.order;
        EXPECT_TRUE(transfers().empty());
        const Sim::World blank(scope->input().width(), scope->input().height(), Sim::BitDepth::Eight);
        EXPECT_TRUE(TestSupport::samePixels(*blank.def(), *scope->output()->def())) << c.order;
    }
}

// Opacity 50 becomes 127 of 255 in opacity and 16384, half of 32768, in opacitySu. "On Original"
// copies the input once and blends with blending mode 4 as PF_Xfer_MULTIPLY. Without it the output
// is filled once, and the mode gives way to PF_Xfer_IN_FRONT. Either way one transfer covers the
// whole input at 0,0.
TEST_F(FrameDrawingTest, OnOriginalCopiesTheInputAndBlendsOnceWithTheModeAndOpacity) {
    addElement(layer, kCircle, 1, 1);
    struct Case {
        bool onOriginal;
        int blendingMode;
        PF_TransferMode xfer;
    };
    setValue(kValueOpacity, ParameterUnionValue::fromDouble(50));
    for (const Case& c : {Case{true, 4, PF_Xfer_MULTIPLY}, Case{false, 4, PF_Xfer_IN_FRONT}}) {
        host.records().clear();
        setValue(kValueOnOriginal, ParameterUnionValue::fromBool(c.onOriginal));
        setValue(kValueBlendingMode, ParameterUnionValue::fromInteger(c.blendingMode));
        const int copiesBefore = host.faults().callCount(Sim::Call::Copy);
        const int fillsBefore = host.faults().callCount(Sim::Call::Fill);
        ASSERT_EQ(run(), PF_Err_NONE);
        EXPECT_EQ(host.faults().callCount(Sim::Call::Copy) - copiesBefore, c.onOriginal ? 1 : 0);
        EXPECT_EQ(host.faults().callCount(Sim::Call::Fill) - fillsBefore, c.onOriginal ? 0 : 1);
        ASSERT_EQ(transfers().size(), 1u);
        const Sim::TransferRecord& t = transfers()[0];
        EXPECT_EQ(t.mode.xfer, c.xfer);
        EXPECT_EQ(t.mode.opacity, 127);
        EXPECT_EQ(t.mode.opacitySu, 16384);
        EXPECT_EQ(t.mode.rand_seed, 0);
        EXPECT_FALSE(t.mode.rgb_only);
        EXPECT_EQ(t.destX, 0);
        EXPECT_EQ(t.destY, 0);
        EXPECT_EQ(t.sourceRect.right, scope->input().width());
        EXPECT_EQ(t.sourceRect.bottom, scope->input().height());
    }
}

// zDepth_ set on the probe forces PF_Xfer_IN_FRONT even with "On Original" and blending mode 4.
TEST_F(FrameDrawingTest, DepthColoursNeverKeepTheLayerImage) {
    addElement(layer, kCircle, 1, 1);
    setValue(kValueOnOriginal, ParameterUnionValue::fromBool(true));
    setValue(kValueBlendingMode, ParameterUnionValue::fromInteger(4));
    smartRender();
    app = probe();
    app->zDepth_ = true;
    ASSERT_EQ(app->execute(), PF_Err_NONE);
    ASSERT_EQ(transfers().size(), 1u);
    EXPECT_EQ(transfers()[0].mode.xfer, PF_Xfer_IN_FRONT);
}

// With no elements nothing is sampled. The output is blank without "On Original" and pixel-equal
// to the input with it.
TEST_F(FrameDrawingTest, WithoutAtomsTheOutputIsClearOrTheInput) {
    struct Case {
        bool onOriginal;
        bool equalsInput;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        setValue(kValueOnOriginal, ParameterUnionValue::fromBool(c.onOriginal));
        ASSERT_EQ(run(), PF_Err_NONE);
        EXPECT_TRUE(app->samples.empty());
        const Sim::World blank(scope->input().width(), scope->input().height(), Sim::BitDepth::Eight);
        const PF_LayerDef& expected = c.equalsInput ? *scope->input().def() : *blank.def();
        EXPECT_TRUE(TestSupport::samePixels(expected, *scope->output()->def())) << c.onOriginal;
    }
}

// Scale -50 reaches each draw as scaleX -0.5, sign kept, and as graphicScale 0.5, its magnitude.
// Ascending reverses the draw order. Molecule 5 has no atoms, and 0 and 11 lie outside the popup,
// so none of them draws anything or falls back to all.
TEST_F(FrameDrawingTest, TheChosenMoleculeOrAllAreDrawnInOrderWithTheScaleMagnitude) {
    addElement(layer, kCircle, 1, 1);
    addElement(layer, kCircle, 2, 2);
    addElement(layer, kCircle, 3, 3);
    setValue(kValueScale, ParameterUnionValue::fromDouble(-50));
    struct Case {
        bool all;
        int molecule, order;
        std::vector<std::string> draws;
    };
    const Case cases[] = {{true, 1, kOrderDescending, {"1", "2", "3"}},
                          {true, 1, kOrderAscending, {"3", "2", "1"}},
                          {false, 2, kOrderDescending, {"2"}},
                          {false, 5, kOrderDescending, {}},
                          {false, 0, kOrderDescending, {}},  // outside the popup: no molecule, not all
                          {false, 11, kOrderDescending, {}}};
    for (const Case& c : cases) {
        setValue(kValueAllMolecules, ParameterUnionValue::fromBool(c.all));
        setValue(kValueMolecule, ParameterUnionValue::fromInteger(c.molecule));
        setValue(kValueOrder, ParameterUnionValue::fromInteger(c.order));
        ASSERT_EQ(run(), PF_Err_NONE);
        EXPECT_EQ(labelsOf(*app->log), c.draws) << c.all << " " << c.molecule << " " << c.order;
        for (const Draw& d : *app->log) {
            EXPECT_EQ(d.tp.scaleX, -0.5);
            EXPECT_EQ(d.tp.graphicScale, 0.5);
        }
    }
}

// With "On" cleared in either mode, or with mode 0 or 5, execute() on a newly created app leaves
// the output equal to the input.
TEST_F(FrameDrawingTest, OnClearedAndUnknownModesPassTheInputThrough) {
    struct Case {
        bool on;
        int mode;
    };
    for (const Case& c : {Case{false, kModePreview}, Case{false, kModeSprite}, Case{true, 0}, Case{true, 5}}) {
        setValue(kValueOn, ParameterUnionValue::fromBool(c.on));
        setValue(kValueMode, ParameterUnionValue::fromInteger(c.mode));
        smartRender();
        auto pass = Common::App::create(&global, inData(), scope->outData(), scope->smartRenderExtra(),
                                        values.data(), false);
        ASSERT_EQ(pass->execute(), PF_Err_NONE);
        EXPECT_TRUE(TestSupport::samePixels(*scope->input().def(), *scope->output()->def())) << c.on << c.mode;
    }
}

TEST_F(FrameDrawingTest, AFailedSlotScanDrawsNothing) {
    addElement(layer, kCircle, 1, 1);
    setParam(kParamLayer1, 2);
    host.faults().failCall("AEGP_GetItemDimensions", 2, 44);  // the composition's passes, the slot's fails
    EXPECT_EQ(run(), 44);
    // The slot's dimension query fails during the scan, so run() returns 44 before any sample or
    // transfer.
    EXPECT_TRUE(app->samples.empty());
    EXPECT_TRUE(transfers().empty());
}

}  // namespace
