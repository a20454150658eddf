// Exact pixels of the circle leaves at every depth: discs, rings, strokes, fill-and-stroke and arcs drawn onto
// a transparent world, where the shape pixel is written as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawer_fixture.h"
#include "support/golden_pixels.h"

namespace {

using namespace GoldenPixels;
using Drawer::CircleDrawerParameters;
using Drawer::Vector;
using DrawerTesting::disc;

struct Probe {
    int x, y;
    Expected expected;
};

struct GoldenCase {
    std::string name;
    CircleDrawerParameters params;
    std::vector<Probe> probes;
};

// Takes the parameters by value, so the shared disc() base is never changed. A captureless lambda
// converts to the function pointer, which edits the copy before it is returned.
CircleDrawerParameters with(CircleDrawerParameters p, void (*change)(CircleDrawerParameters&)) {
    change(p);
    return p;
}

// Every case is drawn onto a fresh, fully transparent world at each depth, so the probes read the
// shape pixel itself. In each Expected literal, the numbers go in pairs per depth: eight-bit, then
// sixteen-bit with 32768 as full scale, then float.
std::vector<GoldenCase> goldenCases() {
    // Kept as the exact float for the float-depth probe. The 127 and 16392 beside it in that probe
    // are this value times 255 and times 32768, truncated.
    const float arcEdge = 0.5002744177700829f;  // q at (51, 60) for the half arc centred at (50.5, 50)
    // Size 10 gives r = 5. The pixel at distance 5 from the centre, (55, 50), gets half alpha; the
    // one at distance 6 gets none. For the ring, r = 10 and h = (10 + 0.5) x 0.5 - 0.5 = 4.75.
    // (50, 50) lies exactly at distance 4.75 from centre 45.25, so it sits on the hole edge and
    // gets half. (49, 50) at 3.75 is inside the hole, and (52, 50) at 6.75 is fully covered.
    return {
        {"DiscOfSizeTen", disc({50, 50}, 10),
         {{50, 50, kFull}, {55, 50, kHalf}, {45, 50, kHalf}, {56, 50, kUntouched},
          {44, 50, kUntouched}, {50, 44, kUntouched}}},
        {"RingHoleEdgeGetsHalfRamp", with(disc({45.25, 50}, 20), [](auto& p) { p.holeRatio = 0.5; }),
         {{50, 50, kHalf}, {49, 50, kUntouched}, {45, 50, kUntouched}, {52, 50, kFull}}},
        {"StrokeOutsideTheEdge", with(disc({50, 50}, 10), [](auto& p) { p.drawMode = 2, p.strokeWidth = 2; }),
         {{56, 50, kFull}, {55, 50, kHalf}, {57, 50, kHalf}, {52, 50, kUntouched},
          {50, 50, kUntouched}, {42, 50, kUntouched}}},
        {"StrokeOfWidthZeroDrawsNothing",
         with(disc({50, 50}, 10), [](auto& p) { p.drawMode = 2, p.strokeWidth = 0; }),
         {{55, 50, kUntouched}, {56, 50, kUntouched}}},
        {"FillOverBlackStrokeAtHalfOpacity", with(disc({50, 50}, 10),
                                                  [](auto& p) {
                                                      // Mode 3 at half opacity with an opaque black
                                                      // stroke. The centre is fill alone at half alpha.
                                                      // (55, 50), on the fill edge, mixes half white fill
                                                      // with black stroke, so its red drops to half. (56,
                                                      // 50) is stroke only and has no red.
                                                      p.drawMode = 3, p.strokeWidth = 2, p.opacity = 0.5;
                                                      p.strokeColor = Orvane::Color<float>(1, 0, 0, 0);
                                                  }),
         {{50, 50, {false, 128, 255, 16384, 32768, 0.5f, 1.0f}},
          {55, 50, {false, 127, 127, 16384, 16384, 0.5f, 0.5f}},
          {56, 50, {false, 127, 0, 16384, 0, 0.5f, 0.0f}}}},
        {"HalfArcClockwiseFromUp",
         with(disc({50, 50}, 20), [](auto& p) { p.completion = 0.5, p.sweepStart = 1; }),
         {{55, 50, kFull}, {45, 50, kUntouched}, {50, 55, kUntouched}}},
        {"HalfArcRampInsideItsEdge",
         with(disc({50.5, 50}, 40), [](auto& p) { p.completion = 0.5, p.sweepStart = 1; }),
         {{51, 60, {false, 127, 255, 16392, 32768, arcEdge, 1.0f}}, {60, 50, kFull}, {40, 50, kUntouched}}},
        {"HalfArcCentredDown", with(disc({50, 50}, 20), [](auto& p) { p.completion = 0.5, p.sweepStart = 0.5; }),
         {{50, 55, kFull}, {50, 45, kUntouched}}},
        {"QuarterArcEndingUp", with(disc({50, 50}, 20), [](auto& p) { p.completion = 0.25, p.sweepStart = 0; }),
         {{45, 45, kFull}, {55, 45, kUntouched}, {45, 55, kUntouched}, {55, 55, kUntouched}}},
        {"ArcStrokeBandsAlongStraightEdges", with(disc({50, 50}, 40),
                                                  [](auto& p) {
                                                      // A stroke-only three-quarter arc of radius 20 and
                                                      // width 4. The stroke also runs along the arc's
                                                      // straight edges: (48, 40) and (49, 40) are covered,
                                                      // while (45, 40) is not. (73, 50), at distance 23,
                                                      // lies in the outer band from 20 to 24. (60, 50) is
                                                      // inside the disc, so only the fill would reach it.
                                                      p.drawMode = 2, p.strokeWidth = 4;
                                                      p.completion = 0.75, p.sweepStart = 1;
                                                  }),
         {{48, 40, kFull}, {49, 40, kFull}, {45, 40, kUntouched}, {73, 50, kFull},
          {60, 50, kUntouched}}},
        {"ArcFillOverStroke", with(disc({50, 50}, 40),
                                   [](auto& p) {
                                       // The same arc with a black stroke under the fill. (60, 50)
                                       // is pure white fill. (48, 40) lies in the straight-edge
                                       // stroke band where there is no fill, so it reads fully
                                       // opaque with no red.
                                       p.drawMode = 3, p.strokeWidth = 4;
                                       p.completion = 0.75, p.sweepStart = 1;
                                       p.strokeColor = Orvane::Color<float>(1, 0, 0, 0);
                                   }),
         {{60, 50, kFull}, {48, 40, {false, 255, 0, 32768, 0, 1.0f, 0.0f}}, {45, 40, kUntouched}}},
    };
}

// Reuses the simulated host and suite handler from DrawerTest.
class CircleGoldenTest : public DrawerTesting::DrawerTest {
protected:
    template <typename Pixel>
    void check(const GoldenCase& golden) {
        Sim::World world(100, 100, DrawerTesting::depthOf<Pixel>());
        // A copy is needed because drawCircle writes back into its parameters, for example the
        // colour alphas and the column caches.
        CircleDrawerParameters params = golden.params;
        // ASSERT returns from check on failure, so no probe reads an undrawn world.
        ASSERT_EQ(drawCircle(world, params), PF_Err_NONE);
        for (const Probe& probe : golden.probes) {
            // Nests under the case name traced by the caller, so a failure names both the case and
            // the pixel.
            SCOPED_TRACE("pixel (" + std::to_string(probe.x) + ", " + std::to_string(probe.y) + ")");
            expectPixel(world.at<Pixel>(probe.x, probe.y), probe.expected);
        }
        // Every case must leave the world's padding reported as intact.
        EXPECT_TRUE(world.paddingIntact());
    }
};

// Each case is drawn at all three depths, each time into its own world.
TEST_F(CircleGoldenTest, PixelsAtEveryDepth) {
    for (const GoldenCase& golden : goldenCases()) {
        SCOPED_TRACE(golden.name);
        check<PF_Pixel>(golden);
        check<PF_Pixel16>(golden);
        check<PF_PixelFloat>(golden);
    }
}

TEST_F(CircleGoldenTest, ThinRingIsCappedByItsWidth) {
    // r - h = 0.3: the fill cap 0.6 bounds every ring pixel at 0.6 of the colour alpha (trunc(255 x 0.6) = 153).
    CircleDrawerParameters params = disc({50, 50}, 20);
    // With r = 10, h = (10 + 0.5) x ratio - 0.5 = 10.2 - 0.5 = 9.7, which makes r - h = 0.3.
    params.holeRatio = (9.7 + 0.5) / 10.5;
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    ASSERT_EQ(drawCircle(world, params), PF_Err_NONE);
    // Scans the whole world for the largest alpha. Above 0 proves the ring drew at all; at most
    // 153 proves the cap held.
    int highest = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) highest = std::max<int>(highest, world.at<PF_Pixel>(x, y).alpha);
    }
    EXPECT_GT(highest, 0);
    EXPECT_LE(highest, 153);
}

TEST_F(CircleGoldenTest, ColourChannelsConvertPerDepth) {
    CircleDrawerParameters params = disc({50, 50}, 10);
    // The first component is alpha, and opacity 1.5 replaces it. The red of 0.5 becomes 128 at 8
    // bits and 16384 at 16 bits. The integer depths clamp green 1.5 and blue -0.25 to full scale
    // and zero. Float keeps both out-of-range colours but still holds alpha at 1.0.
    params.fillColor = Orvane::Color<float>(0.0f, 0.5f, 1.5f, -0.25f);
    params.opacity = 1.5;
    Sim::World eight(100, 100, Sim::BitDepth::Eight);
    Sim::World sixteen(100, 100, Sim::BitDepth::Sixteen);
    Sim::World single(100, 100, Sim::BitDepth::Float);
    // There is one copy per world because each draw writes into the parameters it is given.
    CircleDrawerParameters p8 = params, p16 = params, pF = params;
    ASSERT_EQ(drawCircle(eight, p8), PF_Err_NONE);
    ASSERT_EQ(drawCircle(sixteen, p16), PF_Err_NONE);
    ASSERT_EQ(drawCircle(single, pF), PF_Err_NONE);
    EXPECT_EQ(eight.at<PF_Pixel>(50, 50), (PF_Pixel{255, 128, 255, 0}));
    EXPECT_EQ(sixteen.at<PF_Pixel16>(50, 50), (PF_Pixel16{32768, 16384, 32768, 0}));
    EXPECT_EQ(single.at<PF_PixelFloat>(50, 50), (PF_PixelFloat{1.0f, 0.5f, 1.5f, -0.25f}));
}

}  // namespace
