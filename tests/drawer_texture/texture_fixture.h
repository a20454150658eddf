// Drawing circle textures into simulated-host worlds, with sprite records built in the tests, and the checks the
// texture tests share: exact pixels, and a texture drawing against its flat twin.
#pragma once

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "Common/RenderParameters.h"
#include "Drawer/CircleTextureDrawer.h"
#include "drawer/drawer_fixture.h"
#include "orvane/pixel_traits.h"

namespace TextureTesting {

// The identity record: the sprite plane is the output world and the camera shows it unchanged.
inline Common::StaticParameters identityStatics() {
    Common::StaticParameters statics;
    statics.scale = 1.0;
    statics.perspective = 1.0;
    statics.downsample = Orvane::Vector2<double>(1.0, 1.0);
    statics.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>();
    Common::SpriteStaticParameters& sprite = *statics.spriteStaticParameters;
    sprite.perspectiveRatio = 1.0;
    sprite.project = [](const Orvane::Vector3<double>& p) { return std::make_pair(p, true); };
    sprite.depthFactor = [](double depth) { return static_cast<float>(depth); };
    sprite.zColor1 = Orvane::Color<float>(1.0f, 1.0f, 0.0f, 0.0f);
    sprite.zColor2 = Orvane::Color<float>(1.0f, 0.0f, 0.0f, 1.0f);
    return statics;
}

// A pinhole camera `distance` in front of the plane z = 0, looking along +z at the point `centre` of the
// output: a point at depth z shows at centre + (p - centre) x distance / (distance + z), its depth distance + z.
inline Common::ProjectFunc pinhole(Orvane::Vector2<double> centre, double distance) {
    return [centre, distance](const Orvane::Vector3<double>& p) {
        const double depth = distance + p.z;
        if (depth <= 0.0) return std::make_pair(Orvane::Vector3<double>(), false);
        const double k = distance / depth;
        return std::make_pair(
            Orvane::Vector3<double>(centre.x + (p.x - centre.x) * k, centre.y + (p.y - centre.y) * k, depth), true);
    };
}

// The sprite at (40, 30) tilted about x by 60 degrees (its y axis leans away from the camera), seen through a
// pinhole camera 100 in front of it; ratio k = 1.25 at half perspective: m = 1.125, plane ratio 0.9, pixel scale
// 1.125.
inline Common::StaticParameters tiltedStatics(bool zDepth = false) {
    Common::StaticParameters statics = identityStatics();
    statics.zDepth = zDepth;
    statics.perspective = 0.5;
    Common::SpriteStaticParameters& sprite = *statics.spriteStaticParameters;
    sprite.perspectiveRatio = 1.25;
    sprite.position = Orvane::Vector3<double>(40, 30, 0);
    sprite.frame.y = Orvane::Vector3<double>(0, 0.5, 0.8660254037844386);
    sprite.project = pinhole({40, 30}, 100);
    return statics;
}

// An exact pixel of a shape filled with (1, 0.5, 0.25): its alpha at each depth.
struct Golden {
    int x, y;
    float alpha;  // the float world's alpha
    int alpha8, alpha16;
};

inline void expectGolden(const Sim::World& world, const Golden& g) {
    SCOPED_TRACE(testing::Message() << "(" << g.x << ", " << g.y << ") " << world.depth());
    if (world.depth() == Sim::BitDepth::Eight) {
        const PF_Pixel expected =
            g.alpha8 ? PF_Pixel{static_cast<A_u_char>(g.alpha8), 255, 128, 64} : PF_Pixel{0, 0, 0, 0};
        EXPECT_EQ(world.at<PF_Pixel>(g.x, g.y), expected);
    } else if (world.depth() == Sim::BitDepth::Sixteen) {
        const PF_Pixel16 expected =
            g.alpha16 ? PF_Pixel16{static_cast<A_u_short>(g.alpha16), 32768, 16384, 8192} : PF_Pixel16{0, 0, 0, 0};
        EXPECT_EQ(world.at<PF_Pixel16>(g.x, g.y), expected);
    } else {
        const PF_PixelFloat& p = world.at<PF_PixelFloat>(g.x, g.y);
        EXPECT_EQ(p.alpha, g.alpha);
        if (g.alpha > 0) {
            EXPECT_NEAR(p.green, 0.5f, 1e-6f);
        }
    }
}

// A disc around a corner, where two partial ramps meet: the average of their product is not the product of
// their averages, so the texture and the flat drawer may differ there by more than an edge allows.
struct Exclusion {
    Drawer::Vector centre;
    double radius;
};

// Which pixels inside an exclusion go unchecked.
enum class Excluding { EdgePixels, AllPixels };

// A texture drawing against its flat twin, `flatAt(shift)` drawing the twin moved by `shift`. The flat drawer
// moved against each quarter-pixel sample offset shows the flat coverage at that sample: pixels whose four samples
// it covers alike are equal, edge pixels differ by at most the four-sample anti-aliasing (1/8 of the alpha at a
// straight edge) plus one 8-bit step for the rounding (and the slight curvature of edges). Both kinds must occur.
// A coverage ramp `rampSlope` times steeper than one pixel across the edge widens the edge bound by that factor.
template <typename Pixel, typename FlatAt>
void expectMatchesFlatTwin(const Sim::World& texture, FlatAt flatAt, const std::vector<Exclusion>& excluded,
                           Excluding scope, double rampSlope = 1.0) {
    using Drawer::Vector;
    const Sim::World reference = flatAt(Vector());
    const std::array<Sim::World, 4> atSamples = {flatAt(Vector(0.25, 0.25)), flatAt(Vector(-0.25, 0.25)),
                                                  flatAt(Vector(-0.25, -0.25)), flatAt(Vector(0.25, -0.25))};
    const double full = Orvane::PixelTraits<Pixel>::fullScale;
    const double tolerance = rampSlope * full / 8 + full / 255;
    int interior = 0, edge = 0;
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            const Pixel& expected = reference.at<Pixel>(x, y);
            const Pixel& actual = texture.at<Pixel>(x, y);
            bool nearCorner = false;
            for (const Exclusion& e : excluded) {
                nearCorner = nearCorner || std::hypot(x - e.centre.x, y - e.centre.y) < e.radius;
            }
            if (nearCorner && scope == Excluding::AllPixels) continue;
            bool uniform = true;
            for (const Sim::World& w : atSamples) uniform = uniform && w.at<Pixel>(x, y) == expected;
            if (uniform) {
                ++interior;
                EXPECT_EQ(actual, expected) << "interior pixel (" << x << ", " << y << ")";
                continue;
            }
            if (nearCorner) continue;
            ++edge;
            EXPECT_LE(std::fabs(double(actual.alpha) - double(expected.alpha)), tolerance)
                << "edge pixel (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(interior, 0);
    EXPECT_GT(edge, 0);
}

// Shape n of the threads tests' busy scenes: each in turn filled, stroked or both, wiped, blended and coloured.
template <typename P>
void busyStyle(P& p, int n, int threadCount) {
    p.threadCount = threadCount;
    p.drawMode = 1 + n % 3;
    p.strokeWidth = 2.5;
    p.opacity = 0.8;
    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.3f, 0.1f);
    p.strokeColor = Orvane::Color<float>(1, 0.1f, 0.4f, 0.9f);
    p.blendIndex = (5 * n) % 17;
    p.wipe.type = 1 + n % 3;
    p.wipe.completion = n % 2 ? 0.4 : 0.0;
    p.rotation = 0.2 * n;
}

// The background the busy scenes are drawn on.
inline Sim::World busyBackground(Sim::BitDepth depth) { return TestSupport::patternWorld(80, 60, depth, 11); }

// At every depth, `render(depth, threadCount)` (a busy scene on busyBackground) gives the same pixels with every
// shape on the calling thread and banded over 1 and 8 host threads, and those pixels are not the background's.
template <typename Render>
void expectSamePixelsOnAnyThreads(Sim::Host& host, const Render& render) {
    for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
        const Sim::World reference = render(depth, 1000);  // every shape on the calling thread
        EXPECT_FALSE(TestSupport::samePixels(*reference.def(), *busyBackground(depth).def()));
        for (int threads : {1, 8}) {
            host.setThreadCount(threads);
            const Sim::World banded = render(depth, 1);
            EXPECT_TRUE(TestSupport::samePixels(*reference.def(), *banded.def())) << threads << " threads, " << depth;
        }
    }
}

class TextureTest : public DrawerTesting::DrawerTest {
protected:
    PF_Err drawTexture(Sim::World& world, Drawer::CircleDrawerParameters params,
                       const Common::StaticParameters& statics) {
        return Drawer::CircleTextureDrawer::execute(inData(), *suites, DrawerTesting::bpcOf(world.depth()), nullptr,
                                                    world.def(), &params, statics);
    }
};

}  // namespace TextureTesting
