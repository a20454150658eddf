// The same pixels whatever the number of host threads: bands are disjoint and every leaf's result depends only
// on the pixel.
#include <gtest/gtest.h>

#include <vector>

#include "drawer_fixture.h"

namespace {

using Drawer::CircleDrawerParameters;
using DrawerTesting::disc;

// Every circle leaf and the faded circle, plain, wiped, blended and arcs, overlapping on a busy background.
std::vector<CircleDrawerParameters> scene() {
    // Three modes, two completions and four wipe types give 24 shapes. n places them on a
    // seven-column grid with sizes 18 to 22 and blend indices 0 to 16, and every third shape is a
    // ring.
    std::vector<CircleDrawerParameters> shapes;
    int n = 0;
    for (int mode : {1, 2, 3}) {
        for (double completion : {1.0, 0.6}) {
            for (int wipeType : {0, 1, 2, 3}) {
                CircleDrawerParameters p = disc({17.0 + 11.3 * (n % 7), 13.0 + 9.7 * (n / 7)}, 18.0 + n % 5);
                p.drawMode = mode;
                p.completion = completion;
                p.sweepStart = 0.3;
                p.startAngle = 0.7;
                p.holeRatio = n % 3 == 0 ? 0.4 : 0.0;
                p.strokeWidth = 2.5;
                p.opacity = 0.8;
                p.fillColor = Orvane::Color<float>(1, 0.9f, 0.3f, 0.1f);
                p.strokeColor = Orvane::Color<float>(1, 0.1f, 0.4f, 0.9f);
                p.blendIndex = n % 17;
                p.wipe.type = wipeType;
                // Type 0 gets a wipe completion of 0; the other wipe types are drawn 0.4 complete.
                p.wipe.completion = wipeType ? 0.4 : 0.0;
                p.wipe.divisionNumber = 1 + n % 3;
                p.wipe.delay = 0.3;
                p.rotation = 0.2 * n;
                shapes.push_back(p);
                ++n;
            }
        }
    }
    return shapes;
}

class DrawerThreadsTest : public DrawerTesting::DrawerTest {
protected:
    // Each render starts from the same pattern world seeded with 7, so only the threading differs
    // between renders.
    Sim::World render(Sim::BitDepth depth, int threadCount) {
        Sim::World world = TestSupport::patternWorld(90, 70, depth, 7);
        std::vector<CircleDrawerParameters> shapes = scene();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            shapes[i].threadCount = threadCount;
            EXPECT_EQ(drawCircle(world, shapes[i]), PF_Err_NONE);
            // Every fourth shape is also drawn faded, and every eighth of those is inverted.
            if (i % 4 == 0) {
                CircleDrawerParameters faded = shapes[i];
                faded.invert = i % 8 == 0;
                faded.fadePower = 1.7;
                faded.holeRatio = 0.3;
                EXPECT_EQ(drawFaded(world, faded), PF_Err_NONE);
            }
        }
        return world;
    }
};

TEST_F(DrawerThreadsTest, IdenticalPixelsWithOneTwoThreeAndEightThreads) {
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        // A thread count of 1000 keeps every shape below the five-rows-per-thread threshold, so
        // the reference is drawn wholly on the calling thread.
        const Sim::World reference = render(depth, 1000);  // every shape on the calling thread
        for (int threads : {1, 2, 3, 8}) {
            host.setThreadCount(threads);
            // A count of 1 lets any shape of five or more rows be banded across the host's
            // threads.
            const Sim::World banded = render(depth, 1);
            EXPECT_TRUE(TestSupport::samePixels(*reference.def(), *banded.def()))
                << threads << " threads, depth " << static_cast<int>(depth);
        }
    }
}

}  // namespace
