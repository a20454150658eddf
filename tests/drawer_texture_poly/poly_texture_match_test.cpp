// With the identity record (the sprite plane is the output world) every rectangle, quadrangle and triangle
// texture leaf draws what its flat twin draws: pixels whose four quarter-pixel samples the flat coverage covers
// alike are equal, and edge pixels differ by at most the four-sample anti-aliasing (1/8 of the alpha at a
// straight edge) plus one 8-bit step. Near corners, where two partial ramps meet, the average of a product is
// not the product of averages, and the flat area cuts off the anti-aliasing of sharp mitres; those pixels are
// left out.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "poly_texture_fixture.h"

namespace {

using namespace PolyTextureTesting;
using TextureTesting::Exclusion;

const Orvane::Color<float> kFill(1, 1.0f, 0.5f, 0.25f);
const Orvane::Color<float> kStroke(1, 0.25f, 0.75f, 1.0f);

template <typename P>
P coloured(P p, int mode) {
    p.drawMode = mode;
    p.strokeWidth = 3;
    p.fillColor = kFill;
    p.strokeColor = kStroke;
    return p;
}

std::string modeName(int mode) { return mode == 1 ? "Fill" : mode == 2 ? "Stroke" : "FillStroke"; }

template <std::size_t N>
std::vector<Exclusion> aroundCorners(const std::array<Vector, N>& points, double radius) {
    std::vector<Exclusion> out;
    for (const Vector& p : points) out.push_back({p, radius});
    return out;
}

template <typename Pixel>
class PolyTextureMatchTest : public PolyTextureTesting::PolyTextureTest {
protected:
    static constexpr Sim::BitDepth kDepth = DrawerTesting::depthOf<Pixel>();

    template <typename P>
    Sim::World flat(P p, Vector shift) {
        Sim::World world(60, 60, kDepth);
        P moved = shifted(p, shift);
        EXPECT_EQ(draw(world, moved), PF_Err_NONE);
        return world;
    }

    template <typename P>
    void expectMatch(const std::string& name, const P& params, const std::vector<Exclusion>& corners) {
        SCOPED_TRACE(name);
        Sim::World texture(60, 60, kDepth);
        P block = params;
        ASSERT_EQ(drawTexture(texture, block, TextureTesting::identityStatics()), PF_Err_NONE);
        TextureTesting::expectMatchesFlatTwin<Pixel>(
            texture, [&](Vector shift) { return flat(params, shift); }, corners, TextureTesting::Excluding::AllPixels);
    }
};

using PixelTypes = ::testing::Types<PF_Pixel, PF_Pixel16, PF_PixelFloat>;
TYPED_TEST_SUITE(PolyTextureMatchTest, PixelTypes);

TYPED_TEST(PolyTextureMatchTest, RectangleLeavesMatchTheirFlatTwins) {
    for (int mode : {1, 2, 3}) {
        const RectangleDrawerParameters p = coloured(PolygonTesting::rectangle({30.3, 28.6}, {30, 18}, 0.3), mode);
        // The corners of the rectangle and of its stroke's outer box.
        std::vector<Exclusion> corners;
        for (double grow : {0.0, 3.0}) {
            const Vector w(std::cos(0.3), std::sin(0.3)), h(-std::sin(0.3), std::cos(0.3));
            for (double sx : {-1.0, 1.0}) {
                for (double sy : {-1.0, 1.0}) {
                    corners.push_back({p.center + (sx * (15 + grow)) * w + (sy * (9 + grow)) * h, 1.5});
                }
            }
        }
        this->expectMatch("Rectangle" + modeName(mode), p, corners);
    }
}

TYPED_TEST(PolyTextureMatchTest, QuadrangleLeavesMatchTheirFlatTwins) {
    const std::array<Vector, 4> convex = {Vector(12.2, 10.7), {47.6, 14.1}, {43.3, 48.8}, {9.4, 40.2}};
    const std::array<Vector, 4> concave = {Vector(10.3, 10.6), {49.2, 12.4}, {28.7, 24.9}, {14.1, 47.3}};
    for (const auto& [shape, points] : {std::make_pair("Convex", convex), std::make_pair("Concave", concave)}) {
        for (int mode : {1, 2, 3}) {
            // Round stroke corners reach the stroke width around each corner.
            const double reach = mode == 1 ? 1.5 : 3 + 1.5;
            this->expectMatch(std::string("Quadrangle") + shape + modeName(mode),
                              coloured(PolygonTesting::quadrangle(points), mode), aroundCorners(points, reach));
        }
    }
}

TYPED_TEST(PolyTextureMatchTest, TriangleLeavesMatchTheirFlatTwins) {
    const std::array<Vector, 3> points = {Vector(14.3, 12.6), {48.1, 20.2}, {21.7, 46.9}};
    for (int mode : {1, 2, 3}) {
        std::vector<Exclusion> corners = aroundCorners(points, 1.5);
        if (mode != 1) {
            // The mitred corners of the stroke lie beyond the corners, up to a few stroke widths.
            for (const Vector& p : points) corners.push_back({p, 3 * 3 + 1.5});
        }
        this->expectMatch("Triangle" + modeName(mode), coloured(PolygonTesting::triangle(points), mode), corners);
    }
}

}  // namespace
