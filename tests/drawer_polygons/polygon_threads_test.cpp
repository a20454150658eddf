// The same pixels whatever the number of host threads: bands are disjoint and every leaf's result depends only on
// the pixel.
#include <gtest/gtest.h>

#include "polygon_fixture.h"
#include "support/varied_settings.h"

namespace {

using namespace PolygonTesting;

template <typename P>
P varied(P p, int n, int threadCount) {
    TestSupport::varySettings(p, n, threadCount);
    return p;
}

class PolygonThreadsTest : public PolygonTest {
protected:
    // Rectangles, quadrangles (one crossing itself) and triangles of every mode, wiped and blended, overlapping on
    // a busy background.
    Sim::World render(Sim::BitDepth depth, int threadCount) {
        Sim::World world = TestSupport::patternWorld(90, 70, depth, 11);
        for (int n = 0; n < 24; ++n) {
            const Vector at(12.0 + 13.1 * (n % 6), 10.0 + 14.3 * (n / 6));
            RectangleDrawerParameters r = varied(rectangle(at, {22.0 + n % 5, 9.5}, 0.4 * n), n, threadCount);
            QuadrangleDrawerParameters q = varied(
                quadrangle({at + Vector(-9, -8), at + Vector(11, -6), n % 4 ? at + Vector(8, 12) : at + Vector(-6, 9),
                            n % 4 ? at + Vector(-7, 9) : at + Vector(8, 12)}),
                n + 1, threadCount);
            TriangleDrawerParameters t = varied(
                triangle({at + Vector(-10, 9), at + Vector(12, 7.5), at + Vector(1.5, -11)}), n + 2, threadCount);
            EXPECT_EQ(draw(world, r), PF_Err_NONE);
            EXPECT_EQ(draw(world, q), PF_Err_NONE);
            EXPECT_EQ(draw(world, t), PF_Err_NONE);
        }
        return world;
    }
};

TEST_F(PolygonThreadsTest, IdenticalPixelsWithOneTwoThreeAndEightThreads) {
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        const Sim::World reference = render(depth, 1000);  // every shape on the calling thread
        ASSERT_FALSE(TestSupport::samePixels(*TestSupport::patternWorld(90, 70, depth, 11).def(), *reference.def()));
        for (int threads : {1, 2, 3, 8}) {
            host.setThreadCount(threads);
            const Sim::World banded = render(depth, 1);
            EXPECT_TRUE(TestSupport::samePixels(*reference.def(), *banded.def()))
                << threads << " threads, depth " << static_cast<int>(depth);
            EXPECT_TRUE(banded.paddingIntact());
        }
    }
}

}  // namespace
