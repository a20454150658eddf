// The same pixels whatever the number of host threads: bands are disjoint and every leaf's result depends only on
// the pixel.
#include <gtest/gtest.h>

#include "lines_fixture.h"
#include "support/varied_settings.h"

namespace {

using namespace LineTesting;

// Varies one shape's settings by index n and the thread count through the shared helper. The
// caller mixes in the shape's variant index, so the five shapes at one anchor get different
// settings.
Shape varied(Shape shape, int n, int threadCount) {
    return with(shape, [&](auto& p) { TestSupport::varySettings(p, n, threadCount); });
}

class LinesThreadsTest : public LineTest {
protected:
    // Polygons and stars (whole and cut), crosses, polylines, arcs and polygon outlines of every mode, wiped and
    // blended, overlapping on a busy background.
    Sim::World render(Sim::BitDepth depth, int threadCount) {
        // Draws over a busy seeded pattern rather than a blank world, so blending and wiping meet
        // changing backgrounds. The same size and seed 11 are rebuilt in the test as the untouched
        // reference.
        Sim::World world = TestSupport::patternWorld(90, 70, depth, 11);
        for (int n = 0; n < 20; ++n) {
            // Places twenty anchors on a 5 × 4 grid about 15 pixels apart. Each shape here reaches
            // about 10 pixels from its anchor, so neighbours overlap and later draws blend over
            // earlier ones.
            const Vector at(12.0 + 15.1 * (n % 5), 10.0 + 14.3 * (n / 5));
            PolygonDrawerParameters star = polygon(at, 9.5 + n % 4, 3 + n % 6);
            star.starDepth = 0.25 * (n % 5);
            star.holeRatio = 0.2 * (n % 3);
            star.startAngle = 0.3 * n;
            star.completion = n % 2 ? 0.65 : 1.0;
            star.sweepStart = 0.1 * (n % 11);
            CrossDrawerParameters plus = cross(at, 18 + n % 3, 3.5 + n % 4);
            plus.angle = 0.4 * n;
            plus.capStyle = 1 + n % 2;
            Polyline zigzag = polyline(
                {at + Vector(-9, 6), at + Vector(-3, -7), at + Vector(4, 5), at + Vector(10, -4)}, 1.5 + n % 3);
            LineCircle arc = lineCircle(at, 8 + n % 5, 2.5);
            arc.params.length = 0.3 + 0.1 * (n % 6);
            arc.params.alignment = -0.3 + 0.25 * (n % 7);
            LinePolygon outline = linePolygon(at, 9, 3 + n % 5, 2);
            outline.params.length = 0.5 + 0.1 * (n % 5);
            outline.params.alignment = -0.2 + 0.3 * (n % 5);
            for (Shape shape : {Shape(star), Shape(plus), Shape(zigzag), Shape(arc), Shape(outline)}) {
                // Every draw must succeed, so a failing band cannot hide behind matching pixels.
                Shape call = varied(shape, n + static_cast<int>(shape.index()), threadCount);
                EXPECT_EQ(draw(world, call), PF_Err_NONE);
            }
        }
        return world;
    }
};

TEST_F(LinesThreadsTest, IdenticalPixelsWithOneAndEightThreads) {
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        host.setThreadCount(1);
        const Sim::World single = render(depth, 1);
        // Rules out an empty pass. If nothing were drawn, both renders would equal the background
        // and match trivially.
        ASSERT_FALSE(TestSupport::samePixels(*TestSupport::patternWorld(90, 70, depth, 11).def(), *single.def()));
        host.setThreadCount(8);
        // Between the two renders only the host's thread count changes. Any difference therefore
        // comes from splitting the work into bands.
        const Sim::World banded = render(depth, 1);
        EXPECT_TRUE(TestSupport::samePixels(*single.def(), *banded.def())) << "depth " << static_cast<int>(depth);
        // Rows split into bands must still leave the world's padding as it was.
        EXPECT_TRUE(banded.paddingIntact());
    }
}

}  // namespace
