// The soft-edged polygon: the circle's soft-edge profile along every direction, with the outline distance of the
// polygon in that direction as its radius.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Drawer/FadeProfile.h"
#include "soft_fixture.h"
#include "support/pixel_compare.h"

namespace {

using namespace SoftTesting;

struct ShapeProbe {
    std::string name;
    double startAngle;
    int x, y;
    bool covered;
};

// Four vertices at start angle 0 point up, right, down and left (a diamond); at pi / 4 they make an axis-aligned
// square. A hard outline (inner radius 1) shows the shape.
TEST_F(SoftTest, FourVerticesMakeADiamondOrAnAxisAlignedSquare) {
    const ShapeProbe probes[] = {
        {"DiamondReachesItsRightVertex", 0, 68, 50, true},         {"DiamondLeavesTheSquaresCorner", 0, 62, 62, false},
        {"SquareLeavesTheDiamondsVertex", kPi / 4, 68, 50, false}, {"SquareReachesItsCorner", kPi / 4, 62, 62, true},
        {"SquareSideAtItsApothem", kPi / 4, 63, 50, true},
    };
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        for (const ShapeProbe& p : probes) {
            SCOPED_TRACE(p.name + " at depth " + std::to_string(static_cast<int>(depth)));
            PolygonDrawerParameters params = softPolygon({50, 50}, 40, 4, p.startAngle);
            params.holeRatio = 1;
            Sim::World world(100, 100, depth);
            ASSERT_EQ(draw(world, params), PF_Err_NONE);
            EXPECT_EQ(alphaAt(world, p.x, p.y), p.covered ? 1.0 : 0.0);
        }
    }
}

// Along a vertex direction the profile is the circle's of radius r, along a side's middle the circle's of radius
// apothem; at the exact centre the coverage is full.
TEST_F(SoftTest, ProfileFollowsTheOutlineDistanceInEachDirection) {
    PolygonDrawerParameters params = softPolygon({50, 50}, 60, 6, kPi / 2);  // vertex 0 points right
    params.holeRatio = 0.3;
    params.fadePower = 1.8;
    Sim::World world(100, 100, Sim::BitDepth::Float);
    ASSERT_EQ(draw(world, params), PF_Err_NONE);
    const double r = 30, apothem = r * std::cos(kPi / 6);
    const auto profile = [&](double R, double d) {
        const double c = 0.3 * (R + 0.5);
        return Drawer::SoftEdge{R, c, R + 0.5 - c, 1.8}.normal(d);
    };
    EXPECT_EQ(world.at<PF_PixelFloat>(50, 50).alpha, 1.0f);
    for (int k : {5, 12, 20, 27, 30}) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(world.at<PF_PixelFloat>(50 + k, 50).alpha, profile(r, k), 1e-6);        // toward vertex 0
        EXPECT_NEAR(world.at<PF_PixelFloat>(50, 50 + k).alpha, profile(apothem, k), 1e-6);  // a side's middle
    }
    EXPECT_EQ(world.at<PF_PixelFloat>(50, 50 + 27).alpha, 0.0f);  // beyond the side's ramp, within the circle
}

TEST_F(SoftTest, StartAnglesAWholeSectorApartDrawTheSamePolygon) {
    Sim::World a(100, 100, Sim::BitDepth::Eight), b(100, 100, Sim::BitDepth::Eight);
    PolygonDrawerParameters params = softPolygon({50.3, 49.6}, 50, 5, 0.3);
    params.holeRatio = 0.2;
    ASSERT_EQ(draw(a, params), PF_Err_NONE);
    params.startAngle += 2 * kPi / 5;
    ASSERT_EQ(draw(b, params), PF_Err_NONE);
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const int d = std::abs(a.at<PF_Pixel>(x, y).alpha - b.at<PF_Pixel>(x, y).alpha);
            EXPECT_LE(d, 1) << x << ", " << y;  // the angle is reduced by a different fmod
            differing += d != 0;
        }
    }
    EXPECT_LT(differing, 20);
}

struct NothingCase {
    std::string name;
    PolygonDrawerParameters params;
};

TEST_F(SoftTest, DrawsNothingForAnEmptyCoreOrNoShape) {
    PolygonDrawerParameters inverted = softPolygon({50, 50}, 40, 5);
    inverted.holeRatio = 1;
    inverted.invert = true;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const NothingCase cases[] = {
        {"InvertedFullCore", inverted},
        {"TwoVertices", softPolygon({50, 50}, 40, 2)},
        {"ZeroVertices", softPolygon({50, 50}, 40, 0)},
        {"NegativeVertices", softPolygon({50, 50}, 40, -4)},
        {"NotANumberSize", softPolygon({50, 50}, nan, 5)},
        {"InfiniteCentre", softPolygon({std::numeric_limits<double>::infinity(), 50}, 40, 5)},
        {"NotANumberStartAngle", softPolygon({50, 50}, 40, 5, nan)},
    };
    for (const NothingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sim::World world(100, 100, Sim::BitDepth::Eight);
        const Sim::World blank = world;
        ASSERT_EQ(draw(world, c.params), PF_Err_NONE);
        EXPECT_TRUE(TestSupport::samePixels(*blank.def(), *world.def()));
    }
}

// The wipe and the blend come after the profile: an 8-bit coverage of 0.99 stores alpha 252, and a wipe from the
// left hides the left half.
TEST_F(SoftTest, AlphaTruncatesAndTheWipeCutsAfterTheProfile) {
    PolygonDrawerParameters params = softPolygon({50, 50}, 40, 8);
    params.holeRatio = 1;
    params.opacity = 0.99;
    params.wipe.completion = 0.5;
    params.wipe.direction = 90;
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    ASSERT_EQ(draw(world, params), PF_Err_NONE);
    EXPECT_EQ(world.at<PF_Pixel>(62, 50), (PF_Pixel{252, 255, 255, 255}));
    EXPECT_EQ(world.at<PF_Pixel>(38, 50).alpha, 0);
}

TEST_F(SoftTest, SoftPolygonsArePixelIdenticalOnAnyNumberOfThreads) {
    const auto render = [&](Sim::BitDepth depth, int threadCount) {
        Sim::World world = TestSupport::patternWorld(90, 70, depth, 5);
        for (int n = 0; n < 12; ++n) {
            PolygonDrawerParameters p = softPolygon({10.0 + 7.3 * n, 12.0 + 4.1 * n}, 18.0 + 3 * n, 3 + n % 5, 0.4 * n);
            p.threadCount = threadCount;
            p.holeRatio = 0.1 * (n % 4);
            p.fadePower = 0.5 + n % 3;
            p.invert = n % 2 == 1;
            p.blendIndex = n % 17;
            p.opacity = 0.8;
            p.wipe.type = n % 4;
            p.wipe.completion = p.wipe.type ? 0.4 : 0.0;
            p.rotation = 0.2 * n;
            p.flipX = n % 3 == 0;
            EXPECT_EQ(draw(world, p), PF_Err_NONE);
        }
        return world;
    };
    expectSamePixelsOnAnyThreadCount(render);
}

}  // namespace
