// The framework's frame conversions over the simulated host's event callbacks in the
// composition, layer and effect-controls windows: through the composition only in the
// composition window (the integer forms always), with parents and stretched layer time.
#include <gtest/gtest.h>

#include "orvane/transform/frame.h"
#include "sim/driver.h"
#include "sim/events.h"
#include "support/sim_support.h"

namespace {

constexpr PF_Fixed kOne = PF_FIXED_ONE;

struct Converted {
    PF_Err toFrameErr = -1, toSourceErr = -1;
    PF_FixedPoint toFrame{}, backToSource{};
    PF_Point layerToCompFrame{}, compFrameToLayer{}, layerToLayerFrame{}, layerFrameToLayer{};
};
Converted converted;

// Converts the layer point (20, 15) every way, and each result back.
PF_Err convertingEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef*[], PF_LayerDef*, void* extraPV) {
    if (cmd == PF_Cmd_PARAMS_SETUP) out->num_params = 1;
    if (cmd != PF_Cmd_EVENT) return PF_Err_NONE;
    auto* extra = static_cast<PF_EventExtra*>(extraPV);
    Converted& c = converted;
    c.toFrame = {20 * kOne, 15 * kOne};
    c.toFrameErr = Orvane::Source2FramePoint(in, extra, &c.toFrame);
    c.backToSource = c.toFrame;
    c.toSourceErr = Orvane::Frame2SourcePoint(in, extra, &c.backToSource);
    PF_FixedPoint scratch{};
    const PF_Point layerPoint{20, 15};
    Orvane::Layer2CompFrame(in, extra, &layerPoint, &c.layerToCompFrame, &scratch);
    Orvane::CompFrame2Layer(in, extra, &c.layerToCompFrame, &c.compFrameToLayer, &scratch);
    Orvane::Layer2LayerFrame(in, extra, &layerPoint, &c.layerToLayerFrame, &scratch);
    Orvane::LayerFrame2Layer(in, extra, &c.layerToLayerFrame, &c.layerFrameToLayer, &scratch);
    extra->evt_out_flags = PF_EO_HANDLED_EVENT;
    return PF_Err_NONE;
}

struct WindowCase {
    const char* name;
    PF_WindowType window;
    bool parented;       // to a layer at (30, 0)
    double stretch;      // of the layer's time; the event comes at composition time 2 s
    PF_FixedPoint toFrame;
    PF_Point layerToCompFrame;
};

// Layer (20, 15): minus the anchor (10, 10), doubled, plus the position (100, 50) at
// layer time 1 s is composition (120, 60); the window shows it at half size from (4, 6).
// At layer time 2 s the position is (140, 50).
const WindowCase kWindowCases[] = {
    {"Composition", PF_Window_COMP, false, 2, {64 * kOne, 36 * kOne}, {64, 36}},
    {"Layer", PF_Window_LAYER, false, 2, {14 * kOne, 13 * kOne + kOne / 2}, {64, 36}},
    {"EffectControls", PF_Window_EFFECT, false, 2, {14 * kOne, 13 * kOne + kOne / 2}, {64, 36}},
    {"CompositionWithParent", PF_Window_COMP, true, 2, {79 * kOne, 36 * kOne}, {79, 36}},
    {"EffectControlsWithParent", PF_Window_EFFECT, true, 2, {14 * kOne, 13 * kOne + kOne / 2}, {79, 36}},
    {"CompositionAtLayerTime2", PF_Window_COMP, false, 1, {84 * kOne, 36 * kOne}, {84, 36}},
};

class FrameConversionTest : public TestSupport::HostTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void SetUp() override {
        converted = Converted{};
        type.matchName = "FrameConverter";
        type.entry = convertingEntry;
        ASSERT_EQ(Sim::Driver(host).applyEffect(layer, type, &effect), PF_Err_NONE);
        layer.property(AEGP_LayerStream_ANCHORPOINT)->value.setConstant({10.0, 10.0, 0.0});
        layer.property(AEGP_LayerStream_POSITION)->value.setKeyframes(
            {{1.0, {100.0, 50.0, 0.0}}, {2.0, {140.0, 50.0, 0.0}}});
        layer.property(AEGP_LayerStream_SCALE)->value.setConstant({200.0, 200.0, 100.0});
        parent.property(AEGP_LayerStream_ANCHORPOINT)->value.setConstant({0.0, 0.0, 0.0});
        parent.property(AEGP_LayerStream_POSITION)->value.setConstant({30.0, 0.0, 0.0});
    }

    Sim::EffectType type;
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(200, 100);
    Sim::Layer& layer = comp.addSolidLayer("Converted", {1.0, 1.0, 1.0, 1.0});
    Sim::Layer& parent = comp.addSolidLayer("Parent", {1.0, 1.0, 1.0, 1.0});
    Sim::EffectInstance* effect = nullptr;
};

TEST_P(FrameConversionTest, EveryConversionAndItsInverse) {
    const WindowCase& c = GetParam();
    layer.parent = c.parented ? &parent : nullptr;
    layer.setStretch(c.stretch);
    Sim::EventSetup setup;
    setup.window = c.window;
    setup.compTime = 2.0;
    setup.zoom = 0.5;
    setup.frameOrigin = {4.0, 6.0};
    ASSERT_EQ(Sim::sendEvent(host, layer, *effect, PF_Event_DRAW, setup)[0].result, PF_Err_NONE);

    EXPECT_EQ(converted.toFrameErr, PF_Err_NONE);
    EXPECT_EQ(converted.toFrame.x, c.toFrame.x);
    EXPECT_EQ(converted.toFrame.y, c.toFrame.y);
    EXPECT_EQ(converted.toSourceErr, PF_Err_NONE);
    EXPECT_EQ(converted.backToSource.x, 20 * kOne);
    EXPECT_EQ(converted.backToSource.y, 15 * kOne);
    EXPECT_EQ(converted.layerToCompFrame.h, c.layerToCompFrame.h);
    EXPECT_EQ(converted.layerToCompFrame.v, c.layerToCompFrame.v);
    EXPECT_EQ(converted.compFrameToLayer.h, 20);
    EXPECT_EQ(converted.compFrameToLayer.v, 15);
    // Frame (14, 13.5) keeps its whole pixels only; back in the layer 13 is 14.
    EXPECT_EQ(converted.layerToLayerFrame.h, 14);
    EXPECT_EQ(converted.layerToLayerFrame.v, 13);
    EXPECT_EQ(converted.layerFrameToLayer.h, 20);
    EXPECT_EQ(converted.layerFrameToLayer.v, 14);
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameConversionTest, ::testing::ValuesIn(kWindowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

}  // namespace
