// Exact pixels of a disc on a sprite plane tilted by 60 degrees and seen through a pinhole camera, at the three
// depths (values from an independent evaluation of the projective map and the four-sample average), and the same
// pixels whatever the number of host threads for every leaf in perspective.
#include <gtest/gtest.h>

#include <vector>

#include "texture_fixture.h"

namespace {

using Drawer::CircleDrawerParameters;
using TextureTesting::Golden;
using TextureTesting::tiltedStatics;

// The disc's far edge lies near y = 19.34, its near edge near y = 37.79 and its sides at x = 22 and 58.
const std::vector<Golden> kGoldens = {
    {40, 30, 1.0f, 255, 32768},
    {22, 30, 0.49089741706848145f, 125, 16086},
    {58, 30, 0.49089741706848145f, 125, 16086},
    {40, 19, 0.17099998891353607f, 44, 5603},
    {40, 38, 0.3090323507785797f, 79, 10126},
    {26, 35, 0.059093885123729706f, 15, 1936},
    {27, 35, 0.5204476714134216f, 133, 17054},
    {53, 22, 0.40057089924812317f, 102, 13126},
    {54, 23, 0.8076814413070679f, 206, 26466},
    {33, 20, 0.4434199333190918f, 113, 14530},
    {51, 37, 0.0f, 0, 0},
};

class CircleTextureGoldenTest : public TextureTesting::TextureTest {
protected:
    Sim::World drawTiltedDisc(Sim::BitDepth depth) {
        CircleDrawerParameters params = DrawerTesting::disc({0, 0}, 40);
        params.fillColor = Orvane::Color<float>(1, 1.0f, 0.5f, 0.25f);
        Sim::World world(80, 60, depth);
        EXPECT_EQ(drawTexture(world, params, tiltedStatics()), PF_Err_NONE);
        return world;
    }
};

TEST_F(CircleTextureGoldenTest, TiltedDiscAtEightBits) {
    const Sim::World world = drawTiltedDisc(Sim::BitDepth::Eight);
    for (const Golden& g : kGoldens) TextureTesting::expectGolden(world, g);
}

TEST_F(CircleTextureGoldenTest, TiltedDiscAtSixteenBits) {
    const Sim::World world = drawTiltedDisc(Sim::BitDepth::Sixteen);
    for (const Golden& g : kGoldens) TextureTesting::expectGolden(world, g);
}

TEST_F(CircleTextureGoldenTest, TiltedDiscInFloat) {
    const Sim::World world = drawTiltedDisc(Sim::BitDepth::Float);
    for (const Golden& g : kGoldens) TextureTesting::expectGolden(world, g);
}

// Every leaf, whole and arc, wiped, blended and depth-coloured, overlapping on a busy background.
class CircleTextureThreadsTest : public TextureTesting::TextureTest {
protected:
    Sim::World render(Sim::BitDepth depth, int threadCount) {
        Sim::World world = TestSupport::patternWorld(80, 60, depth, 11);
        Common::StaticParameters statics = tiltedStatics();
        int n = 0;
        for (bool zDepth : {false, true}) {
            statics.zDepth = zDepth;
            for (int mode : {1, 2, 3}) {
                for (double completion : {1.0, 0.55}) {
                    CircleDrawerParameters p = DrawerTesting::disc({-20.0 + 8 * (n % 6), -15.0 + 5 * (n / 6)}, 22);
                    p.threadCount = threadCount;
                    p.drawMode = mode;
                    p.completion = completion;
                    p.sweepStart = 0.3;
                    p.holeRatio = n % 3 == 0 ? 0.4 : 0.0;
                    p.strokeWidth = 2.5;
                    p.opacity = 0.8;
                    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.3f, 0.1f);
                    p.strokeColor = Orvane::Color<float>(1, 0.1f, 0.4f, 0.9f);
                    p.blendIndex = (3 * n) % 17;
                    p.wipe.type = 1 + n % 3;
                    p.wipe.completion = n % 2 ? 0.4 : 0.0;
                    p.rotation = 0.2 * n;
                    EXPECT_EQ(drawTexture(world, p, statics), PF_Err_NONE);
                    ++n;
                }
            }
        }
        return world;
    }
};

TEST_F(CircleTextureThreadsTest, IdenticalPixelsWithOneAndEightThreads) {
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        const Sim::World reference = render(depth, 1000);  // every shape on the calling thread
        for (int threads : {1, 8}) {
            host.setThreadCount(threads);
            const Sim::World banded = render(depth, 1);
            EXPECT_TRUE(TestSupport::samePixels(*reference.def(), *banded.def())) << threads << " threads, " << depth;
        }
    }
}

}  // namespace
