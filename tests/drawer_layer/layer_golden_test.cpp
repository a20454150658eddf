// Exact pixels of a two-pixel image drawn at twice its size by every flat leaf and in perspective, at the three
// depths, and the same pixels whatever the number of host threads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depth_checks.h"
#include "drawer_texture/texture_fixture.h"
#include "layer_fixture.h"

namespace {

using Drawer::LayerDrawerParameters;
using Drawer::Vector;

// Source pixel 0 opaque red, pixel 1 half-transparent blue, drawn twice their size with the image centre at
// (10, 10) and a sample radius of half a source pixel. Output (9, 10) samples the box [0, 1] x [0, 1] of source
// space: a quarter of each pixel, the rest outside the image (alpha 0.375, red 2/3, blue 1/3 of full); output
// (10, 10) half of pixel 1 alone (alpha 0.25, blue). In perspective at the identity record the four sub-samples of
// (9, 10) average to the same.
Sim::World twoPixels(Sim::BitDepth depth) {
    Sim::World source(2, 1, depth);
    const Sim::Color colours[] = {{1, 1, 0, 0}, {0.5, 0, 0, 1}};
    for (int i = 0; i < 2; ++i) {
        switch (depth) {
            case Sim::BitDepth::Eight: source.at<PF_Pixel>(i, 0) = Sim::toPixel8(colours[i]); break;
            case Sim::BitDepth::Sixteen: source.at<PF_Pixel16>(i, 0) = Sim::toPixel16(colours[i]); break;
            case Sim::BitDepth::Float: source.at<PF_PixelFloat>(i, 0) = Sim::toPixelFloat(colours[i]); break;
        }
    }
    return source;
}

LayerDrawerParameters doubled(int mode, Orvane::Color<float> colour) {
    LayerDrawerParameters p;
    p.region = Orvane::Rect<int>(0, 0, 2, 1);
    p.position = Vector(10, 10);
    p.scale = Vector(2, 2);
    p.sampleRadius = 0.25;
    p.mode = mode;
    p.color = colour;
    return p;
}

struct Golden {
    std::string name;
    int mode;
    Orvane::Color<float> colour;
    bool texture;
    int x, y;
    PF_Pixel pixel8;
    PF_Pixel16 pixel16;
    PF_PixelFloat pixelFloat;
};

const Golden kGoldens[] = {
    {"PlainMixed", 1, {1, 0, 1, 1}, false, 9, 10, {96, 170, 0, 85}, {12288, 21845, 0, 10923},
     {0.375f, 0.6666667f, 0, 0.33333334f}},
    {"PlainBlueOnly", 1, {1, 0, 1, 1}, false, 10, 10, {64, 0, 0, 255}, {8192, 0, 0, 32768}, {0.25f, 0, 0, 1}},
    {"TintMixed", 2, {1, 0.5f, 1, 0.25f}, false, 9, 10, {96, 85, 0, 21}, {12288, 10922, 0, 2730},
     {0.375f, 0.33333334f, 0, 0.083333336f}},
    {"FillMixed", 3, {1, 0.2f, 0.4f, 0.6f}, false, 9, 10, {96, 51, 102, 153}, {12288, 6554, 13107, 19661},
     {0.375f, 0.2f, 0.4f, 0.6f}},
    {"HlsMixed", 1, {1, 60, 1, 1}, false, 9, 10, {96, 170, 85, 0}, {12288, 21845, 10922, 0},
     {0.375f, 0.6666667f, 0.33333334f, 0}},
    {"TextureMixed", 1, {1, 0, 1, 1}, true, 9, 10, {96, 170, 0, 85}, {12288, 21845, 0, 10923},
     {0.375f, 0.6666667f, 0, 0.33333334f}},
};

class LayerGoldenTest : public LayerTesting::LayerTest, public testing::WithParamInterface<Golden> {
public:
    template <typename Pixel>
    Pixel drawn(const Golden& g) {
        constexpr Sim::BitDepth depth = DrawerTesting::depthOf<Pixel>();
        Sim::World source = twoPixels(depth);
        Sim::World world(20, 20, depth);
        LayerDrawerParameters p = doubled(g.mode, g.colour);
        const PF_Err err = g.texture ? drawTexture(world, source, p, TextureTesting::identityStatics())
                                     : draw(world, source, p);
        EXPECT_EQ(err, PF_Err_NONE);
        return world.at<Pixel>(g.x, g.y);
    }
};

TEST_P(LayerGoldenTest, AtEveryDepth) { DepthChecks::expectGoldenAtEveryDepth(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Pixels, LayerGoldenTest, testing::ValuesIn(kGoldens),
                         [](const testing::TestParamInfo<Golden>& info) { return info.param.name; });

// Every leaf, flat and in perspective, turned, wiped and blended over a busy background.
class LayerThreadsTest : public LayerTesting::LayerTest {
protected:
    Sim::World render(Sim::BitDepth depth, int threadCount) {
        Sim::World source = TestSupport::patternWorld(23, 17, depth, 11);
        Sim::World world = TestSupport::patternWorld(60, 50, depth, 7);
        const Common::StaticParameters statics = TextureTesting::tiltedStatics();
        const Orvane::Color<float> colours[] = {{1, 0, 1, 1}, {1, 40, 0.7f, 1.3f}, {1, 0.5f, 0.9f, 0.2f},
                                                {1, 0.3f, 0.6f, 0.9f}};
        int n = 0;
        for (int mode : {1, 1, 2, 3}) {
            LayerDrawerParameters p;
            p.threadCount = threadCount;
            p.region = Orvane::Rect<int>(1, 2, 21, 16);
            p.position = Vector(25.0 + 3.3 * n, 22.0 + 2.1 * n);
            p.scale = Vector(1.3 - 0.2 * n, -0.9);
            p.sampleRadius = 0.7;
            p.rotation = 0.4 * n;
            p.opacity = 0.85;
            p.mode = mode;
            p.color = colours[n];
            p.shading = n % 2 == 1;
            p.lightColor = Orvane::Color<float>(1, 0.9f, 0.6f, 1.2f);
            p.blendIndex = 3 * n;
            p.wipe.completion = n == 2 ? 0.4 : 0.0;
            LayerDrawerParameters perspective = p;
            perspective.position = p.position - Vector(40, 30);  // about the tilted sprite at (40, 30)
            EXPECT_EQ(draw(world, source, p), PF_Err_NONE);
            EXPECT_EQ(drawTexture(world, source, perspective, statics), PF_Err_NONE);
            ++n;
        }
        return world;
    }
};

TEST_F(LayerThreadsTest, IdenticalPixelsWithOneAndEightThreads) {
    DepthChecks::expectSamePixelsOnOneAndEightThreads(host, [this](Sim::BitDepth depth, int threadCount) {
        return render(depth, threadCount);
    });
}

}  // namespace
