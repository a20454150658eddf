// The soft-edge profile and the faded circle drawer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Drawer/FadeProfile.h"
#include "drawer_fixture.h"

namespace {

using Drawer::CircleDrawerParameters;
using DrawerTesting::disc;

TEST(FadeProfile, EndsMiddleAndLinearCase) {
    for (double p : {0.3, 1.0, 2.0, 100.0}) {
        EXPECT_EQ(Drawer::fadeProfile(0.0, p), 1.0) << p;
        EXPECT_EQ(Drawer::fadeProfile(0.5, p), 0.5) << p;
        EXPECT_EQ(Drawer::fadeProfile(1.0, p), 0.0) << p;
    }
    for (double C : {0.1, 0.3, 0.7, 0.9}) EXPECT_DOUBLE_EQ(Drawer::fadeProfile(C, 1.0), 1.0 - C);
    EXPECT_GT(Drawer::fadeProfile(0.45, 100.0), 0.9999);  // close to a step at the middle
    EXPECT_LT(Drawer::fadeProfile(0.55, 100.0), 0.0001);
    EXPECT_NEAR(Drawer::fadeProfile(0.2, 0.00001), 0.5, 1e-4);  // about half strength over the whole band
    EXPECT_NEAR(Drawer::fadeProfile(0.8, 0.00001), 0.5, 1e-4);
}

struct FadedCase {
    std::string name;
    // The disc's radius R is size / 2 and its outer rim is R + 0.5; the core is holeRatio x (R +
    // 0.5) and the fade width is R + 0.5 - core. For size 20 and holeRatio 0.5 that gives a core
    // of 5.25 and a fade of 5.25.
    double size, holeRatio, power;
    bool invert;
    int x;  // probed at (x, 50), the disc centred at (50, 50)
    double coverage;  // -1: untouched
};

class FadedCircleTest : public DrawerTesting::DrawerTest {
protected:
    // Draws one case into the given world and returns the single probed pixel, so the same case
    // can be read back at each depth.
    template <typename Pixel>
    Pixel drawAndRead(const FadedCase& c, Sim::World& world) {
        CircleDrawerParameters params = disc({50, 50}, c.size);
        params.holeRatio = c.holeRatio;
        params.fadePower = c.power;
        params.invert = c.invert;
        EXPECT_EQ(drawFaded(world, params), PF_Err_NONE);
        return world.at<Pixel>(c.x, 50);
    }
};

TEST_F(FadedCircleTest, ProfileCasesAtEveryDepth) {
    const double linearAt5 = 1.0 - 5.0 / 10.5;  // c = 0, w = 10.5
    // Inverted, at distance 8 the band fraction is C = (8 - 5.25) / 5.25 ≈ 0.524. The linear
    // profile gives 1 - C and the inversion gives 1 - (1 - C) = C.
    const double invertedAt8 = 1.0 - (1.0 - (8.0 - 5.25) / 5.25);  // c = w = 5.25
    const FadedCase cases[] = {
        {"LinearFadeFromTheCentre", 20, 0, 1, false, 50, 1.0},
        {"LinearFadeHalfway", 20, 0, 1, false, 55, linearAt5},
        {"RimRamp", 20, 0, 1, false, 60, 0.5 * (1.0 - 10.0 / 10.5)},
        {"OutsideTheRim", 20, 0, 1, false, 61, -1},
        {"HardDiscWithFullCore", 20, 1, 2, false, 55, 1.0},
        {"HardDiscEdge", 20, 1, 2, false, 60, 0.5},
        {"InvertedFullCoreIsEmpty", 20, 1, 2, true, 55, -1},
        {"InvertedEmptyInside", 20, 0.5, 1, true, 55, -1},
        {"InvertedRising", 20, 0.5, 1, true, 58, invertedAt8},
        {"SizeZeroCentre", 0, 0, 1, false, 50, 0.5},
        {"SizeZeroNeighbour", 0, 0, 1, false, 51, -1},
    };
    // Each case gets fresh, fully transparent worlds. A touched pixel is then plain white with the
    // coverage as alpha, because nothing lies under the shape to blend with.
    for (const FadedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sim::World eight(100, 100, Sim::BitDepth::Eight);
        Sim::World sixteen(100, 100, Sim::BitDepth::Sixteen);
        Sim::World single(100, 100, Sim::BitDepth::Float);
        const PF_Pixel p8 = drawAndRead<PF_Pixel>(c, eight);
        const PF_Pixel16 p16 = drawAndRead<PF_Pixel16>(c, sixteen);
        const PF_PixelFloat pF = drawAndRead<PF_PixelFloat>(c, single);
        if (c.coverage < 0) {
            EXPECT_EQ(p8, (PF_Pixel{0, 0, 0, 0}));
            EXPECT_EQ(p16, (PF_Pixel16{0, 0, 0, 0}));
            EXPECT_EQ(pF, (PF_PixelFloat{0, 0, 0, 0}));
            continue;
        }
        // Coverage is scaled to each depth's full alpha and truncated by the integer conversion:
        // 255 at eight bits, 32768 at sixteen, 1 in float.
        EXPECT_EQ(p8, (PF_Pixel{A_u_char(c.coverage * 255), 255, 255, 255}));
        EXPECT_EQ(p16, (PF_Pixel16{A_u_short(c.coverage * 32768), 32768, 32768, 32768}));
        EXPECT_EQ(pF, (PF_PixelFloat{float(c.coverage), 1, 1, 1}));
    }
}

// Columns mirrored about a centre on a whole or half pixel share their alphas; every pixel must still be the
// profile at its own distance, also where the mirror pixel was skipped for being opaque.
TEST_F(FadedCircleTest, EveryPixelFollowsTheProfileWhereverTheCentre) {
    const PF_Pixel opaque8{255, 255, 0, 0};
    const PF_PixelFloat opaqueF{1, 1, 0, 0};
    // The centre on a whole pixel and the one on a half pixel allow mirrored columns. The centre
    // at 50.25 allows none, so every pixel is computed on its own.
    for (const Drawer::Vector centre : {Drawer::Vector(50, 50), Drawer::Vector(50.5, 49.5), Drawer::Vector(50.25, 50)}) {
        SCOPED_TRACE(std::to_string(centre.x) + ", " + std::to_string(centre.y));
        CircleDrawerParameters params = disc(centre, 41);
        params.holeRatio = 0.3;
        params.fadePower = 1.7;
        // With size 41, R = 20.5, the core is 0.3 x 21 = 6.3 and the fade width is 21 - 6.3 =
        // 14.7, built independently of the drawer's code.
        const double R = 20.5, core = 0.3 * (R + 0.5);
        const Drawer::SoftEdge edge{R, core, R + 0.5 - core, 1.7};
        Sim::World eight(100, 100, Sim::BitDepth::Eight);
        Sim::World single(100, 100, Sim::BitDepth::Float);
        // Column 38 lies left of each centre, so its mirror column at about 62 must still get its
        // own profile value.
        for (int y = 40; y < 60; y += 3) {  // opaque pixels left of the centre: their mirrors get no shared alpha
            eight.at<PF_Pixel>(38, y) = opaque8;
            single.at<PF_PixelFloat>(38, y) = opaqueF;
        }
        const Sim::World before8 = eight, beforeF = single;
        ASSERT_EQ(drawFaded(eight, params), PF_Err_NONE);
        ASSERT_EQ(drawFaded(single, params), PF_Err_NONE);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const double dx = x - centre.x, dy = y - centre.y;
                const double d2 = dx * dx + dy * dy;
                // Beyond the rim R + 0.5 the expected alpha is 0; inside it is the soft edge at
                // the pixel's exact distance.
                const double a = d2 > (R + 0.5) * (R + 0.5) ? 0.0 : edge.normal(std::sqrt(d2));
                const PF_Pixel old8 = before8.at<PF_Pixel>(x, y);
                // A pixel keeps its old value when it was opaque or when its alpha would truncate
                // to 0 at eight bits. Float keeps it only when the alpha is not positive.
                const bool kept = old8.alpha == 255 || !(a * 255 >= 1);
                const PF_Pixel expected8 = kept ? old8 : PF_Pixel{A_u_char(a * 255), 255, 255, 255};
                ASSERT_EQ(eight.at<PF_Pixel>(x, y), expected8) << x << ", " << y;
                const PF_PixelFloat oldF = beforeF.at<PF_PixelFloat>(x, y);
                const bool keptF = oldF.alpha == 1 || !(float(a) > 0);
                const PF_PixelFloat expectedF = keptF ? oldF : PF_PixelFloat{float(a), 1, 1, 1};
                ASSERT_EQ(single.at<PF_PixelFloat>(x, y), expectedF) << x << ", " << y;
            }
        }
    }
}

TEST_F(FadedCircleTest, SteepPowerIsNearlySolidToHalfTheFade) {
    // Power 100 is close to a step at C = 0.5, which is 10.25 pixels out. Pixel 58 (C ≈ 0.39) is
    // just below full, at 254, and pixel 63 (C ≈ 0.63) is 0.
    CircleDrawerParameters params = disc({50, 50}, 40);  // c = 0, w = 20.5
    params.fadePower = 100;
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    ASSERT_EQ(drawFaded(world, params), PF_Err_NONE);
    EXPECT_EQ(world.at<PF_Pixel>(58, 50).alpha, 254);
    EXPECT_EQ(world.at<PF_Pixel>(63, 50).alpha, 0);
}

TEST_F(FadedCircleTest, AreaHasOneAndAHalfPixelMargin) {
    // Size 10 gives R = 5 and a rim at 5.5; adding the 1.5 margin on either side of 50 gives 43
    // and 57.
    CircleDrawerParameters params = disc({50, 50}, 10);
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    // The drawer is built directly so its draw area can be read without drawing.
    const Drawer::FadedCircleDrawer drawer(inData(), *suites, Orvane::Bpc::Bits8, nullptr, world.def(), &params);
    EXPECT_EQ(drawer.drawArea(), (Orvane::Rect<int>(43, 43, 57, 57)));
}

TEST_F(FadedCircleTest, WipeIsBuiltOnlyAboveItsThreshold) {
    for (double completion : {1e-7, 0.5}) {
        CircleDrawerParameters params = disc({50, 50}, 40);
        // A hole ratio of 1 fills the disc to its rim, so both probes would be opaque without a
        // wipe.
        params.holeRatio = 1;
        params.wipe.completion = completion;
        params.wipe.direction = 90;
        Sim::World world(100, 100, Sim::BitDepth::Eight);
        ASSERT_EQ(drawFaded(world, params), PF_Err_NONE);
        // At 1e-7 no wipe is built and the whole disc stays. At 0.5, travelling right, the left
        // half is wiped.
        EXPECT_EQ(world.at<PF_Pixel>(40, 50).alpha, completion > 1e-7 ? 0 : 255);
        EXPECT_EQ(world.at<PF_Pixel>(60, 50).alpha, 255);
    }
}

TEST_F(FadedCircleTest, TruncatedAlphaOfZeroLeavesThePixel) {
    // Under blend 1 an opaque pixel would be blended if reached; the colour alpha trunc(0.001 x 255 + 0.5) = 0 leaves it alone.
    CircleDrawerParameters params = disc({50, 50}, 20);
    params.opacity = 0.001;
    params.blendIndex = 3;
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    // Every pixel starts out non-transparent, so any write would change the comparison with the
    // copy.
    world.fill(Sim::Color{1.0, 0.2, 0.4, 0.6});
    const Sim::World before = world;
    ASSERT_EQ(drawFaded(world, params), PF_Err_NONE);
    EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def()));
}

}  // namespace
