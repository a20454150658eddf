// The flat noise drawer: coverage of the rectangle and circle with their soft edge, the colour mixed by the noise
// and rounded into the pixel, the band threshold, shapes it does not draw and bad numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Drawer/NoiseFunction.h"
#include "noise_fixture.h"
#include "support/test_numbers.h"

namespace {

using Drawer::NoiseDrawerParameters;
using Drawer::Vector;
using NoiseTesting::highlighted;

using TestSupport::kNaN;

class NoiseDrawerTest : public NoiseTesting::NoiseTest {
protected:
    // Reads how many IterateGeneric calls the simulated host has counted so far. Callers compare
    // it before and after one draw.
    int iterateCalls() { return host.faults().callCount(Sim::Call::IterateGeneric); }

    // The float alpha drawn at (x, y) onto a transparent world.
    float alphaAt(const NoiseDrawerParameters& p, int x, int y) {
        // Uses a transparent float world, so the alpha read back is the drawn coverage times the
        // opacities, with no integer rounding.
        Sim::World world(40, 40, Sim::BitDepth::Float);
        EXPECT_EQ(draw(world, p), PF_Err_NONE);
        return world.at<PF_PixelFloat>(x, y).alpha;
    }
};

TEST_F(NoiseDrawerTest, Coverage) {
    struct Case {
        std::string name;
        NoiseDrawerParameters params;
        int x, y;
        float alpha;
    };
    NoiseDrawerParameters thin = highlighted(1, {20, 20}, 30);
    thin.height = 0.4;  // every coverage times 0.4; the centre row ramps 0.2 + 0.5
    NoiseDrawerParameters linearFade = highlighted(2, {20, 20}, 20);
    linearFade.innerRadius = 0.0;
    NoiseDrawerParameters squareFade = linearFade;
    squareFade.fadePower = 2.0;
    NoiseDrawerParameters halfFade = highlighted(1, {20, 20}, 20);
    halfFade.innerRadius = 0.5;
    NoiseDrawerParameters noFade = linearFade;
    noFade.innerRadius = 1.0;
    NoiseDrawerParameters translucent = highlighted(1, {20, 20}, 20);
    translucent.highlightOpacity = 0.5;
    translucent.opacity = 0.6;
    NoiseDrawerParameters pointCircle = highlighted(2, {20, 20}, 0);
    NoiseDrawerParameters negativeCircle = highlighted(2, {20, 20}, -4);
    // Most expected alphas follow from the soft edge, which gives 0.5 plus the distance inside the
    // edge. RectangleEdgeRamp has its right edge at 20.2 + 5 = 25.2, so pixel 25 gets 0.7. A
    // circle of radius 10 gives 0.5 on its rim at x = 30 and 0 one pixel out. A fade runs from
    // innerRadius × half-size out to the edge. For halfFade it starts at 5 and ends at 10, so row
    // 27 is 7 out and gets 1 − 2/5 = 0.6. The opacities multiply: 0.5 × 0.6 = 0.3.
    const Case cases[] = {
        {"RectangleInside", highlighted(1, {20, 20}, 10), 24, 16, 1.0f},
        {"RectangleEdgeRamp", highlighted(1, {20.2, 20}, 10), 25, 20, 0.7f},
        {"RectangleOutside", highlighted(1, {20, 20}, 10), 26, 20, 0.0f},
        {"ThinRectangle", thin, 20, 20, 0.28f},
        {"CircleRim", highlighted(2, {20, 20}, 20), 30, 20, 0.5f},
        {"CircleBeyondRim", highlighted(2, {20, 20}, 20), 31, 20, 0.0f},
        {"LinearFadeHalfway", linearFade, 25, 20, 0.5f},
        {"LinearFadeCentre", linearFade, 20, 20, 1.0f},
        {"SquareFadeQuarter", squareFade, 20, 23, 0.82f},
        {"RectangleFadeFromHalfway", halfFade, 20, 27, 0.6f},
        {"NoFadeAtInnerRadiusOne", noFade, 25, 20, 1.0f},
        {"Opacities", translucent, 20, 20, 0.3f},
        {"CircleOfRadiusZero", pointCircle, 20, 20, 0.0f},
        {"CircleOfNegativeRadius", negativeCircle, 20, 20, 0.0f},
    };
    // A tolerance of 1e-6 pins the coverage formula exactly, not approximately.
    for (const Case& c : cases) EXPECT_NEAR(alphaAt(c.params, c.x, c.y), c.alpha, 1e-6f) << c.name;
}

TEST_F(NoiseDrawerTest, ColourIsMixedByTheNoiseAtTheIntegerPixel) {
    NoiseDrawerParameters p = highlighted(1, {20, 20}, 30);
    p.contrast = 1.0;
    p.brightness = 0.0;
    p.noiseScaleX = 0.2;  // one lattice cell over 20 pixels
    p.highlightColor = Orvane::Color<float>(1, 1, 0, 0);
    p.shadowColor = Orvane::Color<float>(1, 0, 0, 1);
    // Rebuilds the drawer's noise function with the same parameters and Mirror flips, so the
    // expected colour can be read at the very pixels sampled.
    const Drawer::NoiseFunc noise = Drawer::generateNoiseFunc(p, Drawer::NoiseFlips::Mirror);
    Sim::World world(40, 40, Sim::BitDepth::Float);
    ASSERT_EQ(draw(world, p), PF_Err_NONE);
    // Samples three pixels spread over the 30-pixel square, including two near its edges (x = 33
    // and y = 31). Each stays more than a pixel inside, so coverage is full.
    for (const auto& [x, y] : {std::make_pair(10, 20), std::make_pair(20, 31), std::make_pair(33, 7)}) {
        const float n = static_cast<float>(noise(x, y));
        const PF_PixelFloat& pixel = world.at<PF_PixelFloat>(x, y);
        // Exact equality, not nearness. With a red highlight and a blue shadow, red must carry the
        // noise value n and blue 1 − n. The colour is thus the shadow-to-highlight mix weighted by
        // n, taken at the integer pixel.
        EXPECT_EQ(pixel.red, n);
        EXPECT_EQ(pixel.blue, 1.0f - n);
        EXPECT_NEAR(pixel.alpha, 1.0f, 1e-7f);
    }
}

TEST_F(NoiseDrawerTest, AlphaIsRoundedIntoIntegerPixels) {
    NoiseDrawerParameters p = highlighted(1, {20, 20}, 10);
    p.highlightOpacity = 0.5;
    p.opacity = 0.6;  // 0.3: 76.5 at 8 bits, 9830.4 at 16
    Sim::World world8(40, 40, Sim::BitDepth::Eight), world16(40, 40, Sim::BitDepth::Sixteen);
    ASSERT_EQ(draw(world8, p), PF_Err_NONE);
    ASSERT_EQ(draw(world16, p), PF_Err_NONE);
    // Only alpha carries the 0.3 while red, green and blue stay full white, so the colour is
    // stored unpremultiplied. The 16-bit rounding gives 9830, and white at 16 bits is 32768.
    EXPECT_EQ(world8.at<PF_Pixel>(20, 20), (PF_Pixel{77, 255, 255, 255}));
    EXPECT_EQ(world16.at<PF_Pixel16>(20, 20), (PF_Pixel16{9830, 32768, 32768, 32768}));
}

TEST_F(NoiseDrawerTest, PixelsBeyondTheCircleAreNeverTouched) {
    NoiseDrawerParameters p = highlighted(2, {20, 20}, 10);
    // Blends in mode 4 over a pattern, so an untouched pixel is told apart from one that was
    // blended.
    p.blendIndex = 4;
    Sim::World world = TestSupport::patternWorld(40, 40, Sim::BitDepth::Sixteen, 2);
    const Sim::World before = world;
    ASSERT_EQ(draw(world, p), PF_Err_NONE);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The radius is 10 / 2 = 5. The extra half pixel leaves room for the soft rim, which
            // reaches zero half a pixel past the radius.
            if ((x - 20) * (x - 20) + (y - 20) * (y - 20) > 5.5 * 5.5) {
                EXPECT_EQ(world.at<PF_Pixel16>(x, y), before.at<PF_Pixel16>(x, y)) << x << ", " << y;
            }
        }
    }
    // The centre must change, or the untouched-pixel check above would pass on a drawer that draws
    // nothing.
    EXPECT_FALSE(world.at<PF_Pixel16>(20, 20) == before.at<PF_Pixel16>(20, 20));
}

TEST_F(NoiseDrawerTest, HostThreadsFromFiveRowsPerThread) {
    struct Case {
        Vector center;  // height 8: 10 rows at (20, 20), 9 rows at (20.5, 20.5)
        int threadCount;
        int iterateCalls;
    };
    // The results show the host is called only with at least five rows per thread. 10 rows on 2
    // threads is 5 per thread and gives one call. 9 rows on 2 threads, or 10 on 3, gives none. A
    // thread count of 0 with 10 rows still gives one call.
    const Case cases[] = {{{20.5, 20.5}, 2, 0}, {{20, 20}, 2, 1}, {{20, 20}, 3, 0}, {{20, 20}, 0, 1}};
    for (const Case& c : cases) {
        NoiseDrawerParameters p = highlighted(1, c.center, 8);
        p.threadCount = c.threadCount;
        Sim::World world(40, 40, Sim::BitDepth::Eight);
        const int before = iterateCalls();
        ASSERT_EQ(draw(world, p), PF_Err_NONE);
        // Counts only this draw's calls, since the host's counter keeps running across the cases.
        EXPECT_EQ(iterateCalls() - before, c.iterateCalls) << c.threadCount;
    }
}

TEST_F(NoiseDrawerTest, OtherShapesDrawNothingButPollAbort) {
    // Shape numbers outside 1 and 2, including negative ones, draw nothing.
    for (int shape : {0, 3, -1}) {
        NoiseDrawerParameters p = highlighted(shape, {20, 20}, 10);
        Sim::World world(40, 40, Sim::BitDepth::Eight);
        const Sim::World before = world;
        // With an abort pending, the draw must still poll and report PF_Interrupt_CANCEL, even
        // though it has nothing to draw.
        host.faults().triggerAbort();
        EXPECT_EQ(draw(world, p), PF_Interrupt_CANCEL);
        // Clears the abort so it does not leak into the next case or test.
        host.faults().cancelAbort();
        EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def()));
    }
}

TEST_F(NoiseDrawerTest, BadNumbersDrawNothing) {
    struct Case {
        std::string name;
        void (*change)(NoiseDrawerParameters&);
    };
    const Case cases[] = {
        {"NaNCentre", [](NoiseDrawerParameters& p) { p.center.x = kNaN; }},
        {"InfiniteWidth", [](NoiseDrawerParameters& p) { p.width = std::numeric_limits<double>::infinity(); }},
        {"NaNRadius", [](NoiseDrawerParameters& p) { p.shape = 2; p.radius = kNaN; }},
        {"NaNPhase", [](NoiseDrawerParameters& p) { p.phase = kNaN; }},
    };
    for (const Case& c : cases) {
        NoiseDrawerParameters p = highlighted(1, {20, 20}, 10);
        c.change(p);
        Sim::World world(40, 40, Sim::BitDepth::Float);
        const Sim::World before = world;
        // A NaN or infinite number anywhere in the geometry or phase is not an error. The draw
        // returns PF_Err_NONE and leaves every pixel as it was.
        EXPECT_EQ(draw(world, p), PF_Err_NONE) << c.name;
        EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def())) << c.name;
    }
}

}  // namespace
