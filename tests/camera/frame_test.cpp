// Frame conversions over event callbacks that shift points: +1 pixel x for layer to
// composition, +10 y for source to frame (the inverses subtract).
#include <gtest/gtest.h>

#include "orvane/transform/frame.h"

namespace {

// Each callback shifts the point through a comma expression and returns its status; only
// frameToSource returns a non-zero status, 7.
PF_Err layerToComp(void*, PF_ContextH, A_long, A_long, PF_FixedPoint* p) { return p->x += PF_FIXED_ONE, 0; }
PF_Err compToLayer(void*, PF_ContextH, A_long, A_long, PF_FixedPoint* p) { return p->x -= PF_FIXED_ONE, 0; }
PF_Err sourceToFrame(void*, PF_ContextH, PF_FixedPoint* p) { return p->y += 10 * PF_FIXED_ONE, 0; }
PF_Err frameToSource(void*, PF_ContextH, PF_FixedPoint* p) { return p->y -= 10 * PF_FIXED_ONE, 7; }

// extra points at the fixture's own context, so each test picks the window type by setting
// context.w_type.
struct FrameTest : ::testing::Test {
    FrameTest() {
        extra.contextH = &context;
        extra.cbs.layer_to_comp = layerToComp;
        extra.cbs.comp_to_layer = compToLayer;
        extra.cbs.source_to_frame = sourceToFrame;
        extra.cbs.frame_to_source = frameToSource;
    }
    PF_InData in_data{};
    PF_ContextRecord context{};
    PF_EventExtra extra{};
};

TEST_F(FrameTest, ThroughTheCompositionOnlyInTheCompositionWindow) {
    // Only the composition window adds the layer-to-composition x shift; the source-to-frame y
    // shift applies in both windows. Status 7 from the inverse is expected only in the layer
    // window, and both round trips must return to (0, 0).
    for (PF_WindowType window : {PF_Window_COMP, PF_Window_LAYER}) {
        context.w_type = window;
        PF_FixedPoint p{0, 0};
        EXPECT_EQ(Orvane::Source2FramePoint(&in_data, &extra, &p), 0);
        EXPECT_EQ(p.x, window == PF_Window_COMP ? PF_FIXED_ONE : 0);
        EXPECT_EQ(p.y, 10 * PF_FIXED_ONE);
        EXPECT_EQ(Orvane::Frame2SourcePoint(&in_data, &extra, &p), window == PF_Window_COMP ? 0 : 7);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
}

TEST_F(FrameTest, IntegerConversionsTakeNegativePointsAndAlwaysUseTheComposition) {
    // The effect window is chosen so that these integer forms are seen to go through the
    // composition regardless of the window.
    context.w_type = PF_Window_EFFECT;
    PF_FixedPoint scratch{};
    const PF_Point in{-3, -40000};
    PF_Point out{};
    Orvane::Layer2CompFrame(&in_data, &extra, &in, &out, &scratch);
    // -3 plus the one-pixel shift gives -2.
    EXPECT_EQ(out.h, -2);
    EXPECT_EQ(out.v, -32768 + 10);  // clamped to the 16.16 range before the shift
    const PF_Point small{-3, 5};
    Orvane::CompFrame2Layer(&in_data, &extra, &small, &out, &scratch);
    // Going back subtracts: -3 becomes -4, and 5 - 10 gives -5; the layer-frame pair then moves v
    // by +10 to 15 and by -10 to -5.
    EXPECT_EQ(out.h, -4);
    EXPECT_EQ(out.v, -5);
    Orvane::Layer2LayerFrame(&in_data, &extra, &small, &out, &scratch);
    EXPECT_EQ(out.v, 15);
    Orvane::LayerFrame2Layer(&in_data, &extra, &small, &out, &scratch);
    EXPECT_EQ(out.v, -5);
}

}  // namespace
