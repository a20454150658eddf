// transfer_rect: straight-alpha normal compositing at every depth, opacity and
// deep opacity, placement and clipping, and the record of every call.
#include <gtest/gtest.h>

#include <functional>

#include "sim/command_scope.h"
#include "support/pixel_compare.h"
#include "support/sim_support.h"

namespace {

using Sim::BitDepth;
using Sim::Color;

// A fixture that opens one command scope per test and calls transfer_rect with high quality,
// straight alpha and whole frames.
class TransferTest : public TestSupport::HostTest {
protected:
    // With a null rect the whole source is transferred, placed with its corner at (x, y).
    PF_Err transfer(const Sim::World& src, Sim::World& dst, const PF_CompositeMode& mode, A_long x = 0, A_long y = 0,
                    const PF_Rect* rect = nullptr) {
        return scope.inData()->utils->transfer_rect(scope.inData()->effect_ref, PF_Quality_HI, PF_MF_Alpha_STRAIGHT,
                                                    PF_Field_FRAME, rect, src.def(), &mode, nullptr, x, y, dst.def());
    }
    // Worlds are 2 x 2 by default, filled with one colour given in 0..1 units.
    static Sim::World solid(BitDepth depth, const Color& c, int w = 2, int h = 2) {
        Sim::World world(w, h, depth);
        world.fill(c);
        return world;
    }
    // Members start after the HostTest base, so host already exists when the scope is built on it.
    Sim::CommandScope scope{host};
};

// Byte 255 and deep 32768 are both full opacity, so only the argument a case changes has any
// effect.
PF_CompositeMode inFront(A_u_char opacity = 255, A_u_short deep = 32768) {
    return {PF_Xfer_IN_FRONT, 0, opacity, false, deep};
}

struct OverCase {
    const char* what;
    BitDepth depth;
    Color src, dst;
    PF_CompositeMode mode;
    Color expected;  // in the depth's own units below
};

// Expected channels, written in the world's units: 8 bit 0..255, 16 bit 0..32768, float 0..1.
Color units(BitDepth depth, double a, double r, double g, double b) {
    // For example, units(Eight, 51, 51, 0, 204) gives 0.2, 0.2, 0, 0.8, which solid turns back
    // into 51, 51, 0, 204.
    const double full = depth == BitDepth::Eight ? 255.0 : depth == BitDepth::Sixteen ? 32768.0 : 1.0;
    return {a / full, r / full, g / full, b / full};
}

TEST_F(TransferTest, NormalModeCompositesWithStraightAlpha) {
    const Color red{1, 1, 0, 0}, blue{1, 0, 0, 1}, clear{0, 0, 0, 0};
    // Straight alpha divides by the result's alpha. Alpha 0.2 over 0.2 gives 0.2 + 0.2 x 0.8 =
    // 0.36, which is 92. Red is 0.2 / 0.36 = 0.556, which is 142, and blue is 0.16 / 0.36 = 0.444,
    // which is 113. For 0.5 over 0.5, alpha 0.75 is 24576, red 2/3 is 21845 and blue 1/3 is 10923.
    // Over a transparent destination the source comes out unchanged.
    const OverCase cases[] = {
        {"opaque source replaces", BitDepth::Eight, red, blue, inFront(), units(BitDepth::Eight, 255, 255, 0, 0)},
        {"opaque source replaces", BitDepth::Sixteen, red, blue, inFront(), units(BitDepth::Sixteen, 32768, 32768, 0, 0)},
        {"opaque source replaces", BitDepth::Float, red, blue, inFront(), units(BitDepth::Float, 1, 1, 0, 0)},
        {"transparent source keeps", BitDepth::Eight, clear, blue, inFront(), units(BitDepth::Eight, 255, 0, 0, 255)},
        {"opacity byte 51 = 0.2", BitDepth::Eight, red, blue, inFront(51), units(BitDepth::Eight, 255, 51, 0, 204)},
        {"deep opacity 16384 = 0.5", BitDepth::Sixteen, red, blue, inFront(255, 16384),
         units(BitDepth::Sixteen, 32768, 16384, 0, 16384)},
        {"deep opacity for float", BitDepth::Float, red, blue, inFront(255, 16384), units(BitDepth::Float, 1, 0.5, 0, 0.5)},
        {"8-bit ignores deep opacity", BitDepth::Eight, red, blue, inFront(255, 0), units(BitDepth::Eight, 255, 255, 0, 0)},
        {"alpha 0.2 over 0.2", BitDepth::Eight, {0.2, 1, 0, 0}, {0.2, 0, 0, 1}, inFront(),
         units(BitDepth::Eight, 92, 142, 0, 113)},
        {"alpha 0.5 over 0.5", BitDepth::Sixteen, {0.5, 1, 0, 0}, {0.5, 0, 0, 1}, inFront(),
         units(BitDepth::Sixteen, 24576, 21845, 0, 10923)},
        {"over a transparent destination", BitDepth::Eight, {0.2, 0.4, 0.6, 0.8}, clear, inFront(),
         units(BitDepth::Eight, 51, 102, 153, 204)},
    };
    // Every case starts from fresh 2 x 2 worlds, so no case sees another case's result.
    for (const OverCase& c : cases) {
        const Sim::World src = solid(c.depth, c.src);
        Sim::World dst = solid(c.depth, c.dst);
        ASSERT_EQ(transfer(src, dst, c.mode), PF_Err_NONE) << c.what;
        const Sim::World expected = solid(c.depth, c.expected);
        EXPECT_TRUE(TestSupport::samePixels(*expected.def(), *dst.def())) << c.what << " at " << int(c.depth);
    }
}

// These are the same 0.5-over-0.5 numbers as above. Float must give the single-precision rounding
// of the exact values, with no drift from working in a lower precision.
TEST_F(TransferTest, FloatCompositingIsExactInSinglePrecision) {
    const Sim::World src = solid(BitDepth::Float, {0.5, 1, 0, 0});
    Sim::World dst = solid(BitDepth::Float, {0.5, 0, 0, 1});
    ASSERT_EQ(transfer(src, dst, inFront()), PF_Err_NONE);
    const PF_PixelFloat& p = dst.at<PF_PixelFloat>(1, 1);
    EXPECT_EQ(p.alpha, 0.75f);
    EXPECT_EQ(p.red, static_cast<float>(2.0 / 3.0));
    EXPECT_EQ(p.blue, static_cast<float>(1.0 / 3.0));
}

TEST_F(TransferTest, PlacesTheSourceRectangleAndClips) {
    const Sim::World src = TestSupport::patternWorld(4, 4, BitDepth::Sixteen);
    Sim::World dst(5, 5, BitDepth::Sixteen);
    // Source rows and columns 1..3 are placed at x 3..5 and y -1..1. The 5 x 5 destination keeps x
    // 3..4 and y 0..1, so destination (x, y) takes source (x - 2, y + 2).
    const PF_Rect rect{1, 1, 4, 4};  // 3 x 3, placed at (3, -1): only a 2 x 2 part lands
    ASSERT_EQ(transfer(src, dst, {PF_Xfer_COPY, 0, 255, false, 32768}, 3, -1, &rect), PF_Err_NONE);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 3 && y <= 1;
            // Pixels outside the landed part stay as a new world starts, all zero.
            const PF_Pixel16 expected = inside ? src.at<PF_Pixel16>(x - 2, y + 2) : PF_Pixel16{};
            EXPECT_EQ(dst.at<PF_Pixel16>(x, y).red, expected.red) << x << "," << y;
            EXPECT_EQ(dst.at<PF_Pixel16>(x, y).alpha, expected.alpha) << x << "," << y;
        }
    }
    EXPECT_TRUE(dst.paddingIntact());
}

TEST_F(TransferTest, RgbOnlyKeepsTheDestinationAlpha) {
    const Sim::World src = solid(BitDepth::Eight, {1, 1, 1, 1});
    Sim::World dst = solid(BitDepth::Eight, {0.2, 0, 0, 0});
    // The source is opaque white and the destination has alpha 0.2.
    PF_CompositeMode mode = inFront();
    mode.rgb_only = true;
    ASSERT_EQ(transfer(src, dst, mode), PF_Err_NONE);
    // 0.2 of 255 is 51. rgb_only keeps the destination's alpha, while the colour channels take the
    // source's 255.
    EXPECT_EQ(dst.at<PF_Pixel8>(0, 0).alpha, 51);
    EXPECT_EQ(dst.at<PF_Pixel8>(0, 0).red, 255);
}

TEST_F(TransferTest, EveryCallIsRecordedWithItsCompositeRecord) {
    const Sim::World src = solid(BitDepth::Eight, {1, 1, 0, 0});
    Sim::World dst = solid(BitDepth::Eight, {1, 0, 0, 1});
    const Sim::World before = dst;
    // This mode is not composited, so the call must refuse it with PF_Err_BAD_CALLBACK_PARAM and
    // leave the destination untouched.
    const PF_CompositeMode refused{PF_Xfer_LINEAR_BURN, 0, 200, false, 25000};
    EXPECT_EQ(transfer(src, dst, refused, 1, 0), PF_Err_BAD_CALLBACK_PARAM);  // not composited: untouched
    EXPECT_TRUE(TestSupport::samePixels(*before.def(), *dst.def()));
    // The fault is armed on TransferRect, so the next transfer answers PF_Err_OUT_OF_MEMORY.
    host.faults().failCall(Sim::Call::TransferRect, 1, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(transfer(src, dst, inFront()), PF_Err_OUT_OF_MEMORY);
    Sim::World deep(2, 2, BitDepth::Sixteen);
    // An 8-bit source into a 16-bit destination is refused.
    EXPECT_EQ(transfer(src, deep, inFront()), PF_Err_BAD_CALLBACK_PARAM);  // depths differ

    const auto& transfers = host.records().transfers;
    // Refused, failed and mismatched calls are each recorded, three in all, each with its mode,
    // placement and result.
    ASSERT_EQ(transfers.size(), 3u);
    EXPECT_EQ(transfers[0].mode.xfer, PF_Xfer_LINEAR_BURN);
    EXPECT_EQ(transfers[0].mode.opacity, 200);
    EXPECT_EQ(transfers[0].mode.opacitySu, 25000);
    EXPECT_EQ(transfers[0].destX, 1);
    EXPECT_EQ(transfers[0].quality, PF_Quality_HI);
    EXPECT_EQ(transfers[0].modeFlags, PF_MF_Alpha_STRAIGHT);
    // The null rectangle is recorded as the whole source, so its right edge is the source width,
    // 2.
    EXPECT_EQ(transfers[0].sourceRect.right, 2);
    EXPECT_EQ(transfers[0].result, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(transfers[1].result, PF_Err_OUT_OF_MEMORY);
}

TEST_F(TransferTest, CopyCallbackCopiesRectanglesOfEqualSize) {
    const Sim::World src = TestSupport::patternWorld(6, 4, BitDepth::Float);
    Sim::World dst(6, 4, BitDepth::Float);
    PF_InData* in = scope.inData();
    // With both rectangles null the worlds must be the same size. The copy is whole, with no
    // scaling.
    ASSERT_EQ(in->utils->copy(in->effect_ref, const_cast<PF_EffectWorld*>(src.def()), dst.def(), nullptr, nullptr),
              PF_Err_NONE);
    EXPECT_TRUE(TestSupport::samePixels(*src.def(), *dst.def()));

    Sim::World small(3, 3, BitDepth::Float);
    EXPECT_EQ(in->utils->copy(in->effect_ref, const_cast<PF_EffectWorld*>(src.def()), small.def(), nullptr, nullptr),
              PF_Err_BAD_CALLBACK_PARAM);  // no scaling
    // Both rectangles are 3 x 2. Source (1, 1) lands at (0, 1), and source (3, 2) lands at (2, 2).
    PF_Rect from{1, 1, 4, 3}, to{0, 1, 3, 3};
    ASSERT_EQ(in->utils->copy(in->effect_ref, const_cast<PF_EffectWorld*>(src.def()), small.def(), &from, &to),
              PF_Err_NONE);
    EXPECT_EQ(small.at<PF_PixelFloat>(0, 1).red, src.at<PF_PixelFloat>(1, 1).red);
    EXPECT_EQ(small.at<PF_PixelFloat>(2, 2).green, src.at<PF_PixelFloat>(3, 2).green);
    // Row 0 of the small world lies outside the destination rectangle and stays clear.
    EXPECT_EQ(small.at<PF_PixelFloat>(0, 0).alpha, 0.0f);
    EXPECT_TRUE(small.paddingIntact());

    // Armed with no error given, a Copy fault answers PF_Err_INTERNAL_STRUCT_DAMAGED.
    host.faults().failCall(Sim::Call::Copy);
    EXPECT_EQ(in->utils->copy(in->effect_ref, const_cast<PF_EffectWorld*>(src.def()), dst.def(), nullptr, nullptr),
              PF_Err_INTERNAL_STRUCT_DAMAGED);
}

// A frame-sized copy, fill or transfer hears the user's stop between pieces of a few megabytes: once the stop has
// come, the first piece is done, the rest are not and the call answers PF_Interrupt_CANCEL. An area of one piece is
// done whole.
TEST_F(TransferTest, LargeAreasHearTheStopBetweenPieces) {
    const int width = 1024;
    // The height holds three stop pieces of unpadded float rows at width 1024, so each call has
    // several pieces.
    const int height = static_cast<int>(3 * Sim::World::kStopPieceBytes / (width * sizeof(PF_PixelFloat)));
    const Color shown{1, 0.5, 0.25, 0.125};
    const PF_PixelFloat expected{1, 0.5f, 0.25f, 0.125f};
    PF_InData* in = scope.inData();
    // Fill takes an 8-bit colour, so its float result is each channel divided by 255, not the
    // float colour the others use.
    const PF_Pixel eight{255, 128, 64, 32};
    const struct {
        const char* what;
        std::function<PF_Err(const Sim::World&, Sim::World&)> call;
        PF_PixelFloat done;
    } calls[] = {
        {"copy",
         [&](const Sim::World& src, Sim::World& dst) {
             return in->utils->copy(in->effect_ref, const_cast<PF_EffectWorld*>(src.def()), dst.def(), nullptr,
                                    nullptr);
         },
         expected},
        {"fill",
         [&](const Sim::World&, Sim::World& dst) {
             return in->utils->fill(in->effect_ref, &eight, nullptr, dst.def());
         },
         {1, 128 / 255.0f, 64 / 255.0f, 32 / 255.0f}},
        {"transfer", [&](const Sim::World& src, Sim::World& dst) { return transfer(src, dst, inFront()); }, expected},
    };
    // The stop is raised before any call, so each large call finishes its first piece and then
    // stops.
    host.faults().raiseAbort();
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        const Sim::World large = solid(BitDepth::Float, shown, width, height);
        Sim::World dst(width, height, BitDepth::Float);
        EXPECT_EQ(c.call(large, dst), PF_Interrupt_CANCEL);
        // Row 0 lies in the first piece, and the last row lies in a piece that was never done.
        EXPECT_EQ(dst.at<PF_PixelFloat>(3, 0), c.done);
        EXPECT_EQ(dst.at<PF_PixelFloat>(3, height - 1), PF_PixelFloat{});
        EXPECT_TRUE(dst.paddingIntact());

        // A 4 x 4 world fits in one piece, so the pending stop is never asked and the call
        // completes.
        const Sim::World small = solid(BitDepth::Float, shown, 4, 4);
        Sim::World whole(4, 4, BitDepth::Float);
        EXPECT_EQ(c.call(small, whole), PF_Err_NONE);
        EXPECT_EQ(whole.at<PF_PixelFloat>(3, 3), c.done);
    }
}

}  // namespace
