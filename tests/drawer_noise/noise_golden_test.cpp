// Exact pixels of a noise rectangle and a soft noise circle, flat and on the tilted sprite plane, at the three
// depths (values recorded from this drawer, whose noise values the noise function tests pin), and the same pixels
// whatever the number of host threads.
#include <gtest/gtest.h>

#include <string>

#include "drawer_layer/depth_checks.h"
#include "drawer_texture/texture_fixture.h"
#include "noise_fixture.h"

namespace {

using Drawer::NoiseDrawerParameters;
using Drawer::Vector;

// Moves nearly every setting off its default, so the recorded pixels pin shape, fade, noise,
// colours, opacities, rotation and flip together.
NoiseDrawerParameters noisy(int shape, bool texture) {
    NoiseDrawerParameters p;
    p.shape = shape;
    // The texture centre is given relative to the tilted sprite, as render below does by
    // subtracting (40, 30).
    p.center = texture ? Vector(-1.5, -4.75) : Vector(20.5, 19.25);
    p.width = 26;
    p.height = 18;
    p.radius = 14;
    p.phase = 0.25;
    p.innerRadius = 0.5;
    p.fadePower = 2.0;
    p.octaves = 5;
    p.contrast = 1.4;
    p.brightness = 0.05;
    p.evolution = 0.2;
    p.seed = 17;
    p.noiseScaleX = 0.3;
    p.noiseRotation = 0.6;
    p.highlightColor = Orvane::Color<float>(1, 1.0f, 0.8f, 0.2f);
    p.shadowColor = Orvane::Color<float>(1, 0.1f, 0.2f, 0.6f);
    p.shadowOpacity = 0.6;
    p.opacity = 0.9;
    p.rotation = 0.4;
    p.flipX = true;
    return p;
}

// Holds one recorded pixel per depth for one position. The drawn<Pixel> helper picks the world
// depth from the pixel type.
struct Golden {
    std::string name;
    int shape;
    bool texture;
    int x, y;
    PF_Pixel pixel8;
    PF_Pixel16 pixel16;
    PF_PixelFloat pixelFloat;
};

// In RectangleOutline the float alpha is 7.56e-5. At 8 bits that is 7.56e-5 × 255 ≈ 0.02, which
// rounds to 0, and the recorded colour is 0 with it. At 16 bits it is 7.56e-5 × 32768 ≈ 2.5,
// stored as 2, and the colour is kept.
const Golden kGoldens[] = {
    {"RectangleInside", 1, false, 20, 19, {188, 151, 134, 97}, {24124, 19349, 17269, 12517},
     {0.736199558f, 0.590498865f, 0.526999235f, 0.382000506f}},
    {"RectangleSoftEdge", 1, false, 30, 24, {73, 246, 198, 55}, {9428, 31568, 25414, 7087},
     {0.287724197f, 0.963382304f, 0.775588274f, 0.21627453f}},
    {"RectangleOutline", 1, false, 9, 12, {0, 0, 0, 0}, {2, 16027, 15054, 13994},
     {7.56423833e-05f, 0.489107311f, 0.459404886f, 0.427063406f}},
    {"CircleSoftEdge", 2, false, 29, 25, {127, 243, 196, 56}, {16342, 31269, 25215, 7220},
     {0.498721063f, 0.954241514f, 0.769494355f, 0.220337108f}},
    {"CircleRim", 2, false, 34, 19, {2, 217, 178, 68}, {278, 27825, 22919, 8750},
     {0.00846920349f, 0.849158645f, 0.699439049f, 0.26704061f}},
    {"TextureRectangle", 1, true, 40, 27, {176, 122, 116, 110}, {22669, 15722, 14850, 14130},
     {0.691798151f, 0.479789495f, 0.453193039f, 0.431204706f}},
    {"TextureCircleEdge", 2, true, 50, 27, {23, 93, 96, 123}, {2934, 12013, 12378, 15778},
     {0.0895512551f, 0.366603196f, 0.377735496f, 0.481509715f}},
};

class NoiseGoldenTest : public NoiseTesting::NoiseTest, public testing::WithParamInterface<Golden> {
public:
    template <typename Pixel>
    Pixel drawn(const Golden& g) {
        // The depth is known at compile time from the pixel type, so each instantiation draws its
        // own world.
        constexpr Sim::BitDepth depth = DrawerTesting::depthOf<Pixel>();
        Sim::World world(80, 60, depth);
        NoiseDrawerParameters p = noisy(g.shape, g.texture);
        // Texture goldens go through the perspective entry with the tilted record; the others go
        // through the flat entry.
        EXPECT_EQ(g.texture ? drawTexture(world, p, TextureTesting::tiltedStatics()) : draw(world, p), PF_Err_NONE);
        return world.at<Pixel>(g.x, g.y);
    }
};

TEST_P(NoiseGoldenTest, AtEveryDepth) { DepthChecks::expectGoldenAtEveryDepth(*this, GetParam()); }

// Names each instance after Golden::name, so the names must stay unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(Pixels, NoiseGoldenTest, testing::ValuesIn(kGoldens),
                         [](const testing::TestParamInfo<Golden>& info) { return info.param.name; });

class NoiseThreadsTest : public NoiseTesting::NoiseTest {
protected:
    Sim::World render(Sim::BitDepth depth, int threadCount) {
        // Draws onto a busy pattern so blend modes and wipes act on varied pixels. Later shapes
        // overlap earlier ones.
        Sim::World world = TestSupport::patternWorld(60, 50, depth, 9);
        int n = 0;
        for (int shape : {1, 2, 1, 2}) {
            NoiseDrawerParameters p = noisy(shape, false);
            p.threadCount = threadCount;
            // Shifts each of the four shapes about 4 pixels right and 3 down from the previous
            // one, so they overlap.
            p.center = Vector(22.0 + 4.1 * n, 20.0 + 3.3 * n);
            p.blendIndex = 5 * n;
            // Only the third shape is partly wiped, so both wiped and unwiped paths meet banding.
            p.wipe.completion = n == 2 ? 0.35 : 0.0;
            NoiseDrawerParameters perspective = p;
            perspective.center = p.center - Vector(40, 30);  // about the tilted sprite at (40, 30)
            EXPECT_EQ(draw(world, p), PF_Err_NONE);
            // The last pair asks tiltedStatics for its true variant, the depth-colour record that
            // the texture tests also use.
            EXPECT_EQ(drawTexture(world, perspective, TextureTesting::tiltedStatics(n == 3)), PF_Err_NONE);
            ++n;
        }
        return world;
    }
};

TEST_F(NoiseThreadsTest, IdenticalPixelsWithOneAndEightThreads) {
    DepthChecks::expectSamePixelsOnOneAndEightThreads(host, [this](Sim::BitDepth depth, int threadCount) {
        return render(depth, threadCount);
    });
}

}  // namespace
