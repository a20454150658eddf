// A big shape hears the abort while it is drawn, not only once it is done: shapes of the kinds whose pixels cost
// most, flat and on a sprite's plane, each covering a world of many polls' worth of work, drawn with the user's
// cancel raised at the host's second poll, on the host's threads and on the calling thread. The drawer must return
// the cancel with most of the world untouched, at every depth and on eight threads, and the slabs must not show.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "Drawer/CircleTextureDrawer.h"
#include "Drawer/LinePolygonDrawer.h"
#include "Drawer/PolygonDrawer.h"
#include "Drawer/PolygonTextureDrawer.h"
#include "Drawer/QuadrangleTextureDrawer.h"
#include "drawer_layer/layer_fixture.h"
#include "drawer_noise/noise_fixture.h"
#include "drawer_polygons/polygon_fixture.h"
#include "drawer_texture/texture_fixture.h"

namespace {

using Drawer::Vector;

struct Target {
    PF_InData* inData;
    AEGP_SuiteHandler& suites;
    Sim::World& world;
    int threadCount;  // the block's
    Orvane::Bpc bpc() const { return DrawerTesting::bpcOf(world.depth()); }
};

struct SlabCase {
    const char* name;
    int size;  // of the square world the shape covers
    std::function<PF_Err(const Target&)> draw;
};

void PrintTo(const SlabCase& c, std::ostream* os) { *os << c.name; }

// The rows of the world holding a pixel that is not transparent.
int drawnRows(const Sim::World& world) {
    int rows = 0;
    for (int y = 0; y < world.height(); ++y) {
        for (int x = 0; x < world.width(); ++x) {
            if (world.colorAt(x, y).alpha > 0.0) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

Drawer::NoiseDrawerParameters noiseCovering(int size, int octaves, int threadCount) {
    Drawer::NoiseDrawerParameters p = NoiseTesting::highlighted(1, {size / 2.0, size / 2.0}, 2.0 * size);
    p.octaves = octaves;
    p.threadCount = threadCount;
    return p;
}

Drawer::PolygonDrawerParameters polygonCovering(int size, int threadCount) {
    Drawer::PolygonDrawerParameters p;
    p.center = Vector(size / 2.0, size / 2.0);
    p.size = 3.0 * size;
    p.fillColor = p.strokeColor = Orvane::Color<float>(1, 1, 1, 1);
    p.threadCount = threadCount;
    return p;
}

template <typename Params>
Params onThreads(Params p, int threadCount) {
    p.threadCount = threadCount;
    return p;
}

const SlabCase kCases[] = {
    {"NoiseOf30Octaves", 256,
     [](const Target& t) {
         Drawer::NoiseDrawerParameters p = noiseCovering(t.world.width(), 30, t.threadCount);
         return Drawer::NoiseDrawer::execute(t.inData, t.suites, t.bpc(), nullptr, t.world.def(), &p);
     }},
    {"NoiseOnPlane", 256,
     [](const Target& t) {
         Drawer::NoiseDrawerParameters p = noiseCovering(t.world.width(), 4, t.threadCount);
         return Drawer::NoiseTextureDrawer::execute(t.inData, t.suites, t.bpc(), nullptr, t.world.def(), &p,
                                                    TextureTesting::identityStatics());
     }},
    {"PolygonOnPlane", 768,
     [](const Target& t) {
         Drawer::PolygonDrawerParameters p = polygonCovering(t.world.width(), t.threadCount);
         return Drawer::PolygonTextureDrawer::execute(t.inData, t.suites, t.bpc(), nullptr, t.world.def(), &p,
                                                      TextureTesting::identityStatics());
     }},
    {"QuadrangleOnPlane", 768,
     [](const Target& t) {
         const double s = t.world.width();
         Drawer::QuadrangleDrawerParameters p =
             onThreads(PolygonTesting::quadrangle({Vector(-1, -1), {s + 1, -2}, {s + 2, s + 1}, {-2, s + 2}}),
                       t.threadCount);
         return Drawer::QuadrangleTextureDrawer::execute(t.inData, t.suites, t.bpc(), nullptr, t.world.def(), &p,
                                                         TextureTesting::identityStatics());
     }},
    {"CircleOnPlane", 768,
     [](const Target& t) {
         const double s = t.world.width();
         Drawer::CircleDrawerParameters p = onThreads(DrawerTesting::disc({s / 2, s / 2}, 2 * s), t.threadCount);
         return Drawer::CircleTextureDrawer::execute(t.inData, t.suites, t.bpc(), nullptr, t.world.def(), &p,
                                                     TextureTesting::identityStatics());
     }},
    // A hundred sides: each pixel measures its distance to every one.
    {"LinePolygonOf100Sides", 512,
     [](const Target& t) {
         const double s = t.world.width();
         Drawer::LineDrawerParameters p;
         p.center = Vector(s / 2, s / 2);
         p.radius = s / 2;
         p.sides = 100;
         p.width = 2 * s;
         p.fillColor = p.strokeColor = Orvane::Color<float>(1, 1, 1, 1);
         p.threadCount = t.threadCount;
         return Drawer::LinePolygonDrawer::execute(t.inData, t.suites, t.bpc(), nullptr, t.world.def(), &p);
     }},
    {"Layer", 1024,
     [](const Target& t) {
         Sim::World source = LayerTesting::solidSource(64, 64, t.world.depth(), Sim::Color{1, 1, 1, 1});
         const double s = t.world.width();
         Drawer::LayerDrawerParameters p = onThreads(LayerTesting::placed(source, {s / 2, s / 2}), t.threadCount);
         p.scale = Vector(s / 32, s / 32);
         return Drawer::LayerDrawer::execute(t.inData, t.suites, t.bpc(), source.def(), t.world.def(), &p);
     }},
};

class SlabAbortTest : public DrawerTesting::DrawerTest, public testing::WithParamInterface<SlabCase> {
protected:
    // The shape drawn into a fresh world of its size with the cancel raised at the second poll.
    Sim::World drawCancelled(Sim::BitDepth depth, int threadCount, PF_Err& err) {
        Sim::World world(GetParam().size, GetParam().size, depth);
        host.faults().triggerAbort(1);
        err = GetParam().draw({inData(), *suites, world, threadCount});
        host.faults().cancelAbort();
        return world;
    }
};

// On the host's thread (the block's thread count 1) and on the calling thread (a count above the rows).
TEST_P(SlabAbortTest, CancelAtTheSecondPollLeavesMostRowsUndrawn) {
    for (int threadCount : {1, 100000}) {
        PF_Err err = PF_Err_NONE;
        const Sim::World world = drawCancelled(Sim::BitDepth::Eight, threadCount, err);
        EXPECT_EQ(err, PF_Interrupt_CANCEL) << threadCount;
        const int rows = drawnRows(world);
        EXPECT_GT(rows, 0) << threadCount << ": nothing drawn before the cancel";
        EXPECT_LE(rows, GetParam().size / 4) << threadCount;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SlabAbortTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SlabCase>& info) { return std::string(info.param.name); });

class SlabDrawingTest : public DrawerTesting::DrawerTest {
protected:
    PF_Err drawNoise(Sim::World& world, Drawer::NoiseDrawerParameters params) {
        return Drawer::NoiseDrawer::execute(inData(), *suites, DrawerTesting::bpcOf(world.depth()), nullptr,
                                            world.def(), &params);
    }
};

// Eight threads draw a slab eight times the rows of one: the noise of 30 octaves still stops within an eighth.
TEST_F(SlabDrawingTest, EightThreadsStopWithinTheirSlab) {
    host.setThreadCount(8);
    Sim::World world(256, 256, Sim::BitDepth::Eight);
    host.faults().triggerAbort(1);
    EXPECT_EQ(drawNoise(world, noiseCovering(256, 30, 8)), PF_Interrupt_CANCEL);
    host.faults().cancelAbort();
    EXPECT_GT(drawnRows(world), 0);
    EXPECT_LE(drawnRows(world), 256 / 4);
}

// Rows under an opaque cover cost next to nothing, and they must not widen the slabs of the rows after them: the
// noise of 30 octaves under a cover over the top three quarters of its world is polled at least as often as the
// uncovered quarter drawn alone, on the calling thread and on eight threads.
TEST_F(SlabDrawingTest, CoveredRowsDoNotWidenTheSlabsAfterThem) {
    constexpr int kSize = 256;
    constexpr int kCovered = kSize * 3 / 4;
    for (int threadCount : {1, 8}) {
        host.setThreadCount(threadCount);
        const auto pollsDrawing = [&](Sim::World& world) {
            const int before = host.faults().abortPolls();
            EXPECT_EQ(drawNoise(world, noiseCovering(kSize, 30, threadCount)), PF_Err_NONE);
            return host.faults().abortPolls() - before;
        };
        Sim::World covered(kSize, kSize, Sim::BitDepth::Eight);
        for (int y = 0; y < kCovered; ++y) {
            for (int x = 0; x < kSize; ++x) covered.at<PF_Pixel>(x, y) = PF_Pixel{255, 255, 255, 255};
        }
        Sim::World uncoveredAlone(kSize, kSize - kCovered, Sim::BitDepth::Eight);
        EXPECT_GE(pollsDrawing(covered), pollsDrawing(uncoveredAlone)) << threadCount;
    }
}

// At every depth the noise of 30 octaves stops early, and drawn whole in slabs of three bands each it equals the
// drawing in slabs of one band on the calling thread: the slabs' and bands' edges and the first band change no
// pixel.
TEST_F(SlabDrawingTest, EveryDepthStopsEarlyAndItsSlabsDoNotShow) {
    constexpr int kSize = 96;
    host.setThreadCount(3);
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        Sim::World stopped(2 * kSize, 2 * kSize, depth);
        host.faults().triggerAbort(1);
        EXPECT_EQ(drawNoise(stopped, noiseCovering(2 * kSize, 30, 3)), PF_Interrupt_CANCEL);
        host.faults().cancelAbort();
        EXPECT_LE(drawnRows(stopped), kSize / 2) << static_cast<int>(depth);

        Drawer::NoiseDrawerParameters block = noiseCovering(kSize, 30, 3);
        block.evolution = 2.0;  // one cycle's field
        block.contrast = 1.5;
        block.highlightOpacity = 0.8;
        Sim::World banded = TestSupport::patternWorld(kSize, kSize, depth, 5);
        Sim::World reference = banded;
        const int polls = host.faults().abortPolls();
        ASSERT_EQ(drawNoise(banded, block), PF_Err_NONE);
        EXPECT_GT(host.faults().abortPolls() - polls, 3) << "drawn in too few slabs";
        block.threadCount = 100000;
        ASSERT_EQ(drawNoise(reference, block), PF_Err_NONE);
        EXPECT_TRUE(TestSupport::samePixels(*reference.def(), *banded.def())) << static_cast<int>(depth);
    }
}

}  // namespace
