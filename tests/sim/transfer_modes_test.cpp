// transfer_rect's blend modes, behind and dissolve: hand-computed pixels at every depth, the mixing with partial
// alpha and opacity, the dissolve pattern, refused modes, and a blend from the framework composited by the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "orvane/world/world.h"
#include "sim/command_scope.h"
#include "support/pixel_compare.h"
#include "support/sim_support.h"

namespace {

using Sim::BitDepth;

// Every transfer goes through the in_data utils of the scope: high quality, straight alpha, whole
// frame, no source rectangle and no mask, with the source placed at (x, y) in the destination.
class TransferModesTest : public TestSupport::HostTest {
protected:
    PF_Err transfer(const Sim::World& src, Sim::World& dst, const PF_CompositeMode& mode, A_long x = 0, A_long y = 0) {
        return scope.inData()->utils->transfer_rect(scope.inData()->effect_ref, PF_Quality_HI, PF_MF_Alpha_STRAIGHT,
                                                    PF_Field_FRAME, nullptr, src.def(), &mode, nullptr, x, y,
                                                    dst.def());
    }

    // Composites one source pixel onto one destination pixel and returns the result.
    template <typename Pixel>
    Pixel compositeOne(BitDepth depth, const Pixel& src, const Pixel& dst, const PF_CompositeMode& mode) {
        // A single pixel on each side, so the returned destination pixel is the composite of
        // exactly src over dst.
        Sim::World from(1, 1, depth), to(1, 1, depth);
        from.at<Pixel>(0, 0) = src;
        to.at<Pixel>(0, 0) = dst;
        EXPECT_EQ(transfer(from, to, mode), PF_Err_NONE);
        return to.at<Pixel>(0, 0);
    }

    // Supplies the in_data and effect_ref used by transfer and by the framework blend.
    Sim::CommandScope scope{host};
};

// Aggregate initialisation in field order: xfer, rand_seed, opacity, rgb_only, opacitySu. The deep
// default 32768 is full opacity, and 16384 is half.
PF_CompositeMode modeOf(PF_TransferMode xfer, A_u_char opacity = 255, A_u_short deep = 32768, bool rgbOnly = false,
                        A_long seed = 0) {
    return {xfer, seed, opacity, rgbOnly, deep};
}

// Opaque pixels, so each result is the blend function itself, clamped at 8 and 16 bits.
// 8 bit: source (0.8, 0.4, 0.2) over destination (0.2, 0.6, 0.4).
// 16 bit and float: source (0.75, 0.25, 0.5) over destination (0.5, 0.875, 0.125).
const PF_Pixel kSource8{255, 204, 102, 51}, kDestination8{255, 51, 153, 102};
// 16-bit channels here use 32768 as full scale, so 24576 is 0.75 and 4096 is 0.125. Fields go
// alpha, red, green, blue.
const PF_Pixel16 kSource16{32768, 24576, 8192, 16384}, kDestination16{32768, 16384, 28672, 4096};
const PF_PixelFloat kSourceFloat{1.0f, 0.75f, 0.25f, 0.5f}, kDestinationFloat{1.0f, 0.5f, 0.875f, 0.125f};

struct ModeCase {
    const char* name;
    PF_TransferMode xfer;
    PF_Pixel eight;
    PF_Pixel16 sixteen;
    PF_PixelFloat floating;
};

const ModeCase kModeCases[] = {
    {"in front", PF_Xfer_IN_FRONT, {255, 204, 102, 51}, {32768, 24576, 8192, 16384}, {1.0f, 0.75f, 0.25f, 0.5f}},
    {"add", PF_Xfer_ADD, {255, 255, 255, 153}, {32768, 32768, 32768, 20480}, {1.0f, 1.25f, 1.125f, 0.625f}},
    {"multiply", PF_Xfer_MULTIPLY, {255, 41, 61, 20}, {32768, 12288, 7168, 2048}, {1.0f, 0.375f, 0.21875f, 0.0625f}},
    {"screen", PF_Xfer_SCREEN, {255, 214, 194, 133}, {32768, 28672, 29696, 18432}, {1.0f, 0.875f, 0.90625f, 0.5625f}},
    {"overlay", PF_Xfer_OVERLAY, {255, 82, 133, 41}, {32768, 24576, 26624, 4096}, {1.0f, 0.75f, 0.8125f, 0.125f}},
    {"soft light", PF_Xfer_SOFT_LIGHT, {255, 89, 141, 65}, {32768, 19777, 26880, 4096},
     {1.0f, 0.603553414f, 0.8203125f, 0.125f}},
    {"hard light", PF_Xfer_HARD_LIGHT, {255, 173, 122, 41}, {32768, 24576, 14336, 4096}, {1.0f, 0.75f, 0.4375f, 0.125f}},
    {"colour dodge", PF_Xfer_COLOR_DODGE2, {255, 255, 255, 128}, {32768, 32768, 32768, 8192}, {1.0f, 1.0f, 1.0f, 0.25f}},
    {"colour burn", PF_Xfer_COLOR_BURN2, {255, 0, 0, 0}, {32768, 10923, 16384, 0}, {1.0f, 0.333333343f, 0.5f, 0.0f}},
    {"darken", PF_Xfer_DARKEN, {255, 51, 102, 51}, {32768, 16384, 8192, 4096}, {1.0f, 0.5f, 0.25f, 0.125f}},
    {"lighten", PF_Xfer_LIGHTEN, {255, 204, 153, 102}, {32768, 24576, 28672, 16384}, {1.0f, 0.75f, 0.875f, 0.5f}},
    {"difference", PF_Xfer_DIFFERENCE2, {255, 153, 51, 51}, {32768, 8192, 20480, 12288}, {1.0f, 0.25f, 0.625f, 0.375f}},
    {"exclusion", PF_Xfer_EXCLUSION, {255, 173, 133, 112}, {32768, 16384, 22528, 16384}, {1.0f, 0.5f, 0.6875f, 0.5f}},
    {"hue", PF_Xfer_HUE, {255, 168, 100, 66}, {32768, 32768, 16511, 24640}, {1.0f, 1.0f, 0.503875971f, 0.751937985f}},
    {"saturation", PF_Xfer_SATURATION, {255, 18, 171, 95}, {32768, 18350, 26542, 10158},
     {1.0f, 0.560000002f, 0.810000002f, 0.310000002f}},
    {"luminosity", PF_Xfer_LUMINOSITY, {255, 61, 163, 112}, {32768, 9465, 18930, 0},
     {1.0f, 0.288851351f, 0.577702701f, 0.0f}},
};

// Every mode runs at full opacity, so each depth compares against its hand-computed row above.
TEST_F(TransferModesTest, EachBlendModeGivesItsFunctionOnOpaquePixelsAtEveryDepth) {
    for (const ModeCase& c : kModeCases) {
        const PF_CompositeMode mode = modeOf(c.xfer);
        EXPECT_EQ(compositeOne(BitDepth::Eight, kSource8, kDestination8, mode), c.eight) << c.name;
        EXPECT_EQ(compositeOne(BitDepth::Sixteen, kSource16, kDestination16, mode), c.sixteen) << c.name;
        EXPECT_EQ(compositeOne(BitDepth::Float, kSourceFloat, kDestinationFloat, mode), c.floating) << c.name;
    }
}

TEST_F(TransferModesTest, BlendsMixWithAlphaAndOpacity) {
    // 8 bit, opacity 51 = 0.2 over an opaque destination: 0.2 B + 0.8 cd.
    EXPECT_EQ(compositeOne(BitDepth::Eight, kSource8, kDestination8, modeOf(PF_Xfer_MULTIPLY, 51)),
              (PF_Pixel{255, 49, 135, 86}));
    // 16 bit, deep opacity 0.5: add is clamped before mixing, 0.5 min(1, cd + cs) + 0.5 cd.
    EXPECT_EQ(compositeOne(BitDepth::Sixteen, kSource16, kDestination16, modeOf(PF_Xfer_ADD, 255, 16384)),
              (PF_Pixel16{32768, 24576, 30720, 12288}));
    // Float keeps the sum beyond 1 while mixing.
    EXPECT_EQ(compositeOne(BitDepth::Float, kSourceFloat, kDestinationFloat, modeOf(PF_Xfer_ADD, 255, 16384)),
              (PF_PixelFloat{1.0f, 0.875f, 1.0f, 0.375f}));
    // Half over half: ao = 0.75 and co = (cs + B + cd) / 3.
    EXPECT_EQ(compositeOne(BitDepth::Float, PF_PixelFloat{0.5f, 0.75f, 0.25f, 0.5f},
                           PF_PixelFloat{0.5f, 0.5f, 0.875f, 0.125f}, modeOf(PF_Xfer_SCREEN)),
              (PF_PixelFloat{0.75f, 0.708333313f, 0.677083313f, 0.395833343f}));
    // Over a clear destination any blend shows the source alone.
    EXPECT_EQ(compositeOne(BitDepth::Sixteen, PF_Pixel16{16384, 24576, 8192, 16384}, PF_Pixel16{},
                           modeOf(PF_Xfer_MULTIPLY)),
              (PF_Pixel16{16384, 24576, 8192, 16384}));
    // rgb_only: colour as if the alpha were free, the destination's alpha kept.
    EXPECT_EQ(compositeOne(BitDepth::Eight, kSource8, PF_Pixel{51, 51, 153, 102},
                           modeOf(PF_Xfer_MULTIPLY, 255, 32768, true)),
              (PF_Pixel{51, 171, 94, 45}));
    // Behind: the destination (alpha 0.2) stays in front of the opaque source.
    EXPECT_EQ(compositeOne(BitDepth::Eight, PF_Pixel{255, 255, 0, 0}, PF_Pixel{51, 0, 0, 255},
                           modeOf(PF_Xfer_BEHIND)),
              (PF_Pixel{255, 204, 0, 51}));
}

// Which of the 16 x 16 destination pixels show the source.
std::string dissolvePattern(const Sim::World& dst) {
    // Row y fills offsets y * 16 to y * 16 + 15. A pixel counts as shown only when its red is the
    // full 32768 of the opaque red source.
    std::string pattern;
    for (int y = 0; y < dst.height(); ++y) {
        for (int x = 0; x < dst.width(); ++x) pattern += dst.at<PF_Pixel16>(x, y).red == 32768 ? '1' : '0';
    }
    return pattern;
}

TEST_F(TransferModesTest, DissolveShowsTheOpaqueSourceInAHashedShareOfPixels) {
    Sim::World src(16, 16, BitDepth::Sixteen);
    src.fill({1.0, 1.0, 0.0, 0.0});
    const Sim::World clear(16, 16, BitDepth::Sixteen);
    struct Case {
        A_long seed;
        std::size_t shown;
        const char* firstRow;
    };
    // Half opacity: a pixel shows the source when its hash falls below 0.5.
    for (const Case& c : {Case{0, 139, "1101100100100111"}, Case{7, 140, "0111000000000010"}}) {
        // Every seed starts from the same clear destination, so the counts and first rows depend
        // on the seed alone.
        Sim::World dst = clear;
        // Deep opacity 16384 is half. Seed 0 shows 139 of the 256 pixels and seed 7 shows 140.
        ASSERT_EQ(transfer(src, dst, modeOf(PF_Xfer_DISSOLVE, 255, 16384, false, c.seed)), PF_Err_NONE);
        const std::string pattern = dissolvePattern(dst);
        EXPECT_EQ(std::count(pattern.begin(), pattern.end(), '1'), static_cast<long>(c.shown)) << c.seed;
        EXPECT_EQ(pattern.substr(0, 16), c.firstRow) << c.seed;
        for (int x = 0; x < 16; ++x) {  // shown pixels are opaque, the others keep the clear destination
            EXPECT_EQ(dst.at<PF_Pixel16>(x, 0).alpha, c.firstRow[x] == '1' ? 32768 : 0) << c.seed << " at " << x;
        }
    }
    // The pattern follows the destination position.
    Sim::World small(4, 4, BitDepth::Sixteen);
    small.fill({1.0, 1.0, 0.0, 0.0});
    Sim::World dst = clear;
    // The 4 x 4 source lands at (3, 2). Its rows are read at pattern offset (y + 2) * 16 + 3, so
    // the expected bits are those of destination positions, not source positions.
    ASSERT_EQ(transfer(small, dst, modeOf(PF_Xfer_DISSOLVE, 255, 16384), 3, 2), PF_Err_NONE);
    const std::string pattern = dissolvePattern(dst);
    const char* rows[] = {"0101", "0011", "1101", "1001"};
    for (int y = 0; y < 4; ++y) EXPECT_EQ(pattern.substr((y + 2) * 16 + 3, 4), rows[y]) << y;

    // Full opacity shows every pixel, none shows at opacity 0.
    Sim::World all = clear, none = clear;
    // Both calls keep 8-bit opacity at 255, so the deep value alone takes dissolve from every
    // pixel shown (32768) to none shown (0).
    ASSERT_EQ(transfer(src, all, modeOf(PF_Xfer_DISSOLVE)), PF_Err_NONE);
    ASSERT_EQ(transfer(src, none, modeOf(PF_Xfer_DISSOLVE, 255, 0)), PF_Err_NONE);
    EXPECT_TRUE(TestSupport::samePixels(*src.def(), *all.def()));
    EXPECT_TRUE(TestSupport::samePixels(*clear.def(), *none.def()));
}

TEST_F(TransferModesTest, FloatNanAndInfinityNeverReachTheDestination) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // NaN in a colour, NaN with both infinities, and infinity in a colour. Each is composited
    // under every blend mode.
    const PF_PixelFloat sources[] = {{nan, 0.5f, 0.5f, 0.5f}, {1.0f, nan, inf, -inf}, {inf, 0.5f, 0.5f, 0.5f}};
    for (const ModeCase& c : kModeCases) {
        for (const PF_PixelFloat& source : sources) {
            const PF_PixelFloat p = compositeOne(BitDepth::Float, source, kDestinationFloat, modeOf(c.xfer));
            EXPECT_FALSE(std::isnan(p.alpha) || std::isnan(p.red) || std::isnan(p.green) || std::isnan(p.blue))
                << c.name;
        }
    }
}

TEST_F(TransferModesTest, ModesNotCompositedAreRefusedAndLeaveTheDestination) {
    const Sim::World src = TestSupport::patternWorld(3, 3, BitDepth::Eight);
    const Sim::World before = TestSupport::patternWorld(3, 3, BitDepth::Eight, 2);
    // Includes a value outside the enum, 99. Each refused mode must return BAD_CALLBACK_PARAM and
    // leave the destination equal to before.
    const PF_TransferMode refused[] = {PF_Xfer_NONE,        PF_Xfer_COLOR,       PF_Xfer_ALPHA_ADD,
                                       PF_Xfer_DIFFERENCE,  PF_Xfer_COLOR_DODGE, PF_Xfer_LINEAR_BURN,
                                       PF_Xfer_HARD_MIX,    static_cast<PF_TransferMode>(99)};
    for (PF_TransferMode xfer : refused) {
        Sim::World dst = before;
        EXPECT_EQ(transfer(src, dst, modeOf(xfer)), PF_Err_BAD_CALLBACK_PARAM) << xfer;
        EXPECT_TRUE(TestSupport::samePixels(*before.def(), *dst.def())) << xfer;
    }
}

TEST_F(TransferModesTest, FrameworkBlendAtHalfOpacityCompositesByTheHost) {
    Sim::World src(2, 2, BitDepth::Eight), dst(2, 2, BitDepth::Eight);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            src.at<PF_Pixel>(x, y) = kSource8;
            dst.at<PF_Pixel>(x, y) = kDestination8;
        }
    }
    // The framework worlds wrap the host worlds' defs, so the host transfer writes into dst.
    const auto source = std::make_shared<Orvane::World>(src.def());
    const auto destination = std::make_shared<Orvane::World>(dst.def());
    // An opacity of 0.5 reaches the host as 8-bit 127 and deep 16384. Worked red: 127 / 255 of
    // screen 214 plus 128 / 255 of 51 gives 33706 / 255 = 132.2, stored as 132.
    ASSERT_EQ(Orvane::blend(scope.inData(), source, destination, Orvane::Bpc::Bits8, Orvane::Rect<int>(0, 0, 2, 2),
                            Orvane::Vector2<int>(0, 0), Orvane::kBlendScreen, 0.5, false),
              PF_Err_NONE);
    // back() is the last transfer_rect call recorded, the one the framework blend just made.
    EXPECT_EQ(host.records().transfers.back().mode.opacity, 127);
    EXPECT_EQ(host.records().transfers.back().mode.opacitySu, 16384);
    // 127 / 255 of screen (0.84, 0.76, 0.52) over the rest of the destination.
    EXPECT_EQ(dst.at<PF_Pixel>(1, 1), (PF_Pixel{255, 132, 173, 117}));
}

}  // namespace
