// Exact pixels of the polygon, cross and line textures at the three depths, where the four quarter-pixel samples
// have known ramps: the shapes' edges lie 0.1 or 0.15 pixel off the pixel grid, so a pixel straddling an edge
// averages two different ramps. With the depth colour on, the same alphas carry the depth colour instead.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shape_texture_fixture.h"

namespace {

using namespace ShapeTextureTesting;

const Orvane::Color<float> kFill(1, 1.0f, 0.5f, 0.25f);

struct Golden {
    int x, y;
    int alpha8, alpha16;
    double alpha;  // float
};

struct GoldenCase {
    const char* name;
    Shape shape;
    std::vector<Golden> goldens;
};

// Identity record: all four corners at depth 0, so the depth colour is the first, red.
void expectPixel(const Sim::World& world, const Golden& g, bool depthColour) {
    SCOPED_TRACE(testing::Message() << "(" << g.x << ", " << g.y << ")");
    const float red = 1.0f;
    const float green = depthColour ? 0.0f : 0.5f;
    const float blue = depthColour ? 0.0f : 0.25f;
    const auto near = [](double full, double channel, float expected) { EXPECT_NEAR(channel / full, expected, 1.0 / full); };
    switch (world.depth()) {
        case Sim::BitDepth::Eight: {
            const PF_Pixel& p = world.at<PF_Pixel>(g.x, g.y);
            EXPECT_EQ(p.alpha, g.alpha8);
            if (g.alpha8 == 0) {
                EXPECT_EQ(p, (PF_Pixel{0, 0, 0, 0}));
                return;
            }
            near(255, p.red, red);
            near(255, p.green, green);
            near(255, p.blue, blue);
            return;
        }
        case Sim::BitDepth::Sixteen: {
            const PF_Pixel16& p = world.at<PF_Pixel16>(g.x, g.y);
            EXPECT_EQ(p.alpha, g.alpha16);
            if (g.alpha16 == 0) return;
            near(32768, p.red, red);
            near(32768, p.green, green);
            near(32768, p.blue, blue);
            return;
        }
        case Sim::BitDepth::Float: {
            const PF_PixelFloat& p = world.at<PF_PixelFloat>(g.x, g.y);
            EXPECT_NEAR(p.alpha, g.alpha, 1e-6);
            if (g.alpha == 0) return;
            EXPECT_NEAR(p.red, red, 1e-6);
            EXPECT_NEAR(p.green, green, 1e-6);
            EXPECT_NEAR(p.blue, blue, 1e-6);
            return;
        }
    }
}

Shape filled(Shape shape, int mode = 1) {
    return with(shape, [mode](auto& p) {
        p.drawMode = mode;
        p.fillColor = kFill;
        p.strokeColor = kFill;
    });
}

// A square: a polygon of four vertices turned by 45 degrees, its sides 10 from the centre.
PolygonDrawerParameters square() {
    PolygonDrawerParameters p = polygon({20.15, 20.1}, 10 * std::sqrt(2.0), 4);
    p.startAngle = kPi / 4;
    return p;
}

const std::vector<Golden> kSquareGoldens = {{20, 20, 255, 32768, 1.0},
                                            {10, 20, 89, 11469, 0.35},
                                            {30, 20, 166, 21299, 0.65},
                                            {20, 10, 102, 13107, 0.4},
                                            {9, 20, 0, 0, 0.0}};

std::vector<GoldenCase> goldenCases() {
    PolygonDrawerParameters sector = square();
    sector.completion = 0.5;  // the half from 45 to 225 degrees after vertex 0, clockwise: the right half is cut
    sector.sweepStart = 0.25;
    LineCircle ring = lineCircle({20.15, 20.1}, 10, 4);
    ring.params.strokeWidth = 2;
    return {
        {"PolygonFill", filled(square()), kSquareGoldens},
        {"PolygonFillStroke", filled(square(), 3), kSquareGoldens},
        {"PolygonWipingFill", filled(sector), {{15, 20, 255, 32768, 1.0}, {10, 20, 89, 11469, 0.35}, {25, 20, 0, 0, 0.0}}},
        {"CrossFill",
         filled(cross({20.15, 20.1}, 30, 10)),
         {{20, 20, 255, 32768, 1.0}, {5, 20, 89, 11469, 0.35}, {30, 15, 102, 13107, 0.4}, {4, 20, 0, 0, 0.0}}},
        {"PolylineFill",
         filled(polyline({Vector(10, 20.1), Vector(40, 20.1)}, 10)),
         {{25, 20, 255, 32768, 1.0}, {25, 15, 102, 13107, 0.4}, {5, 20, 126, 16146, 0.49273968}, {25, 26, 0, 0, 0.0}}},
        {"LineCircleStroke",
         filled(ring, 2),
         {{33, 20, 255, 32768, 1.0}, {31, 20, 0, 0, 0.0}, {20, 6, 101, 13008, 0.39698544}, {35, 20, 0, 0, 0.0}}},
    };
}

class ShapeTextureGoldenTest : public ShapeTextureTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ShapeTextureGoldenTest, PixelsAtEveryDepthWithAndWithoutDepthColour) {
    for (bool zDepth : {false, true}) {
        Common::StaticParameters statics = TextureTesting::identityStatics();
        statics.zDepth = zDepth;
        for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
            SCOPED_TRACE(testing::Message() << "depth " << int(depth) << (zDepth ? " with depth colour" : ""));
            Shape shape = GetParam().shape;
            Sim::World world(50, 40, depth);
            ASSERT_EQ(drawTexture(world, shape, statics), PF_Err_NONE);
            for (const Golden& g : GetParam().goldens) expectPixel(world, g, zDepth);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTextureGoldenTest, ::testing::ValuesIn(goldenCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

// A line polygon of width 1.2 fills at 0.6 of its alpha, its stroke of width 0.3 at 0.3 (the polygon's own stroke
// would fade by twice its width). Beside the side x = 10 the samples lie 0.25 and 0.75 from it: the body covers
// 0.85 and 0, the band from 0.6 to 0.9 covers 0.65 x 0.65 and 0.15.
TEST_F(ShapeTextureGoldenTest, ThinLinePolygonFadesByItsWidths) {
    const Common::StaticParameters statics = TextureTesting::identityStatics();
    LinePolygon square = linePolygon({20, 20}, 10 * std::sqrt(2.0), 4, 1.2);
    square.params.startAngle = kPi / 4;
    Shape fill = filled(square);
    Sim::World bodyWorld(40, 40, Sim::BitDepth::Float);
    ASSERT_EQ(drawTexture(bodyWorld, fill, statics), PF_Err_NONE);
    EXPECT_NEAR(bodyWorld.at<PF_PixelFloat>(10, 20).alpha, 0.6 * 0.85, 1e-6);

    square.params.strokeWidth = 0.3;
    Shape stroke = filled(square, 2);
    Sim::World strokeWorld(40, 40, Sim::BitDepth::Float);
    ASSERT_EQ(drawTexture(strokeWorld, stroke, statics), PF_Err_NONE);
    EXPECT_NEAR(strokeWorld.at<PF_PixelFloat>(9, 20).alpha, 0.3 * (0.65 * 0.65 + 0.15) / 2, 1e-6);
}

}  // namespace
