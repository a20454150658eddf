// The fill leaves paint the runs they cover fully without per-pixel coverage work; every pixel must still be
// the one the per-pixel formulas give. Compared here against a direct per-pixel reading of the fill formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "drawer_fixture.h"

namespace {

using Drawer::CircleDrawerParameters;
using Drawer::ramp;

// The fill leaf, pixel by pixel, over the whole world: alpha = ramp(r - d) x base x ramp(d - h).
template <typename Pixel>
void referenceFill(Sim::World& world, CircleDrawerParameters p) {
    using Depth = Drawer::DepthOf<Pixel>;
    // Opacity replaces the colour alpha before conversion, as the drawer does to the caller's
    // parameters.
    p.fillColor.alpha = static_cast<float>(p.opacity);
    const double r = p.size * 0.5;
    // holeRatio scales the outer edge r + 0.5, then moves half a pixel back in. A ratio of 0 gives
    // h = -0.5, and size 20 with ratio 0.5 gives h = 4.75.
    const double h = (r + 0.5) * p.holeRatio - 0.5;
    // Rings thinner than half a pixel are faded as a whole: r - h = 0.3 gives a cap of 0.6. A
    // radius of 0.001 or less gives 0, so nothing is drawn.
    const double cap = r > 0.001 ? std::clamp(2.0 * (r - h), 0.0, 1.0) : 0.0;
    const Pixel colour = Drawer::sourcePixel<Pixel>(p.fillColor);
    // The cap is folded into the colour alpha once, outside the loops.
    const auto base = Depth::toAlpha(colour.alpha * cap);
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            Pixel& dst = world.at<Pixel>(x, y);
            // Only blend index 0 skips a destination that is already opaque.
            if (p.blendIndex == 0 && Depth::isOpaque(dst)) continue;
            const double adx = std::fabs(x - p.center.x), ady = std::fabs(y - p.center.y);
            const double d2 = adx * adx + ady * ady;
            // Pixels beyond r + 0.5 are rejected on the squared distance, before any square root.
            if (d2 > (r + 0.5) * (r + 0.5)) continue;
            const double d = std::sqrt(d2);
            const auto alpha = Depth::toAlpha(ramp(r - d) * base * ramp(d - h));
            // A pixel whose alpha converts to nothing visible keeps its destination unchanged.
            if (!Depth::visible(alpha)) continue;
            // The blend is looked up by index and takes the shape first and the destination
            // second.
            dst = Orvane::Blend::lookup<Pixel>(p.blendIndex)(Drawer::withAlpha(colour, alpha), dst);
        }
    }
}

// The fill-and-stroke leaf, pixel by pixel over the whole world.
template <typename Pixel>
void referenceFillStroke(Sim::World& world, CircleDrawerParameters p) {
    using Depth = Drawer::DepthOf<Pixel>;
    // Both colours take the opacity as their alpha.
    p.fillColor.alpha = p.strokeColor.alpha = static_cast<float>(p.opacity);
    const double r = p.size * 0.5, w = p.strokeWidth;
    const double h = (r + 0.5) * p.holeRatio - 0.5;
    const double fillCap = r > 0.001 ? std::clamp(2.0 * (r - h), 0.0, 1.0) : 0.0;
    // The stroke band runs from Ri = h - w to Ro = r + w. For r = 5, w = 2 and no hole, that is
    // -2.5 to 7.
    const double Ro = r + w, Ri = h - w;
    // A width of zero or less, including the -1.5 the runs test feeds in, gives a cap of 0 and so
    // no stroke.
    const double strokeCap = w > 0 ? std::clamp(2.0 * (Ro - Ri), 0.0, 1.0) : 0.0;
    // Squared-distance rejection applies inside the stroke only when Ri >= 0.5; otherwise nothing
    // near the centre is rejected.
    const double innerReject = Ri >= 0.5 ? (Ri - 0.5) * (Ri - 0.5) : 0.0;
    const Pixel fill = Drawer::sourcePixel<Pixel>(p.fillColor);
    const Pixel stroke = Drawer::sourcePixel<Pixel>(p.strokeColor);
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            Pixel& dst = world.at<Pixel>(x, y);
            if (p.blendIndex == 0 && Depth::isOpaque(dst)) continue;
            const double adx = std::fabs(x - p.center.x), ady = std::fabs(y - p.center.y);
            const double d2 = adx * adx + ady * ady;
            if (d2 < innerReject || d2 > (Ro + 0.5) * (Ro + 0.5)) continue;
            const double d = std::sqrt(d2);
            const double F = fillCap * ramp(r - d) * ramp(d - h);
            Pixel shape = Drawer::withAlpha(fill, Depth::toAlpha(F * fill.alpha));
            // A pixel fully covered by fill uses the fill alone. Anything less, including an F
            // that is not a number, goes through the fill-and-stroke mix.
            if (!(F > 0.999999)) {
                const double S = strokeCap * ramp(Ro - d) * ramp(d - Ri);
                shape = Drawer::combineFillStroke(fill, stroke, F, S, p.fillColor.alpha);
            }
            if (!Depth::visible(shape.alpha)) continue;
            dst = Orvane::Blend::lookup<Pixel>(p.blendIndex)(shape, dst);
        }
    }
}

class CircleRunsTest : public DrawerTesting::DrawerTest {
protected:
    template <typename Pixel>
    void compare(unsigned seed) {
        // A seeded generator and a seeded pattern world make every run repeatable for a given
        // seed.
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> position(-10.0, 110.0), size(0.0, 90.0), unit(0.0, 1.0);
        Sim::World drawn = TestSupport::patternWorld(100, 80, DrawerTesting::depthOf<Pixel>(), seed);
        // Both worlds start from the same busy pattern.
        Sim::World expected = drawn;
        for (int i = 0; i < 40; ++i) {
            CircleDrawerParameters p = DrawerTesting::disc({position(random), position(random)}, size(random));
            // The settings cycle with i. Every third shape is a ring and every even one has
            // opacity 1. Blend indices run 0, 1, 0, 4. Mode 3 is used when i % 5 is 0 or 1, else
            // mode 1. When i % 5 == 0, the stroke width is negative.
            p.holeRatio = i % 3 == 0 ? unit(random) : 0.0;
            p.opacity = i % 2 == 0 ? 1.0 : unit(random);
            p.fillColor = Orvane::Color<float>(1, float(unit(random)), float(unit(random)), float(unit(random)));
            p.blendIndex = i % 4 == 3 ? 4 : i % 2;
            p.drawMode = i % 5 < 2 ? 3 : 1;
            p.strokeWidth = i % 5 == 0 ? -1.5 : 3.0 * unit(random);
            p.strokeColor = Orvane::Color<float>(1, float(unit(random)), 0.5f, 0.25f);
            // The drawer gets its own copy because it writes back; p stays as it was for the
            // reference.
            CircleDrawerParameters drawnParams = p;
            ASSERT_EQ(drawCircle(drawn, drawnParams), PF_Err_NONE);
            if (p.drawMode == 3) {
                referenceFillStroke<Pixel>(expected, p);
            } else {
                referenceFill<Pixel>(expected, p);
            }
        }
        // One comparison after all 40 overlapping shapes also checks that the shapes combine
        // through the blends identically.
        EXPECT_TRUE(TestSupport::samePixels(*expected.def(), *drawn.def()));
    }
};

TEST_F(CircleRunsTest, FillAndFillStrokeEqualTheirPerPixelFormulas) {
    for (unsigned seed : {1u, 2u, 3u}) {
        compare<PF_Pixel>(seed);
        compare<PF_Pixel16>(seed);
        compare<PF_PixelFloat>(seed);
    }
}

}  // namespace
