// Soft-edged circles and polygons on a sprite plane: under the identity record they draw what their flat twins
// draw (equal where the coverage is the same over the whole pixel, within the four-sample anti-aliasing
// elsewhere), and the perspective amount and scale size them as the square projection says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "soft_fixture.h"

namespace {

using namespace SoftTesting;
using Drawer::CircleDrawerParameters;

template <typename Pixel>
class SoftTextureMatchTest : public SoftTest {
protected:
    static constexpr Sim::BitDepth kDepth = DrawerTesting::depthOf<Pixel>();

    template <typename Params>
    void expectMatch(const std::string& name, const Params& params) {
        SCOPED_TRACE(name);
        Sim::World texture(60, 60, kDepth);
        Params plane = params;
        ASSERT_EQ(this->drawTexture(texture, plane, TextureTesting::identityStatics()), PF_Err_NONE);
        const auto flatAt = [&](Vector shift) {
            Sim::World world(60, 60, kDepth);
            Params moved = params;
            moved.center = moved.center + shift;
            if constexpr (std::is_same_v<Params, CircleDrawerParameters>) {
                EXPECT_EQ(this->drawCircle(world, moved), PF_Err_NONE);
            } else {
                EXPECT_EQ(this->draw(world, moved), PF_Err_NONE);
            }
            return world;
        };
        // Near a vertex the outline distance turns sharply with the direction, so the four-sample average strays
        // further from the centre sample there than at a straight edge.
        std::vector<TextureTesting::Exclusion> corners;
        if constexpr (!std::is_same_v<Params, CircleDrawerParameters>) {
            for (int i = 0; i < params.vertexCount; ++i) {
                const double t = params.startAngle + 2 * kPi * i / params.vertexCount;
                const double r = params.size * 0.5;
                corners.push_back({params.center + Vector(r * std::sin(t), -r * std::cos(t)), 2.5});
            }
        }
        // A polygon's outline ramp runs along the ray from the centre, up to 1 / cos(pi / n) steeper than across
        // its side.
        double slope = 1.0;
        if constexpr (!std::is_same_v<Params, CircleDrawerParameters>) slope = 1.0 / std::cos(kPi / params.vertexCount);
        TextureTesting::expectMatchesFlatTwin<Pixel>(texture, flatAt, corners,
                                                     TextureTesting::Excluding::EdgePixels, slope);
    }
};

using PixelTypes = ::testing::Types<PF_Pixel, PF_Pixel16, PF_PixelFloat>;
TYPED_TEST_SUITE(SoftTextureMatchTest, PixelTypes);

TYPED_TEST(SoftTextureMatchTest, CircleAndPolygonMatchTheirFlatTwinsUnderTheIdentityRecord) {
    CircleDrawerParameters disc = DrawerTesting::disc({30.3, 28.6}, 40);
    disc.holeRatio = 0.4;
    disc.fadePower = 2.0;
    this->expectMatch("Disc", disc);
    disc.invert = true;
    this->expectMatch("InvertedDisc", disc);
    disc.invert = false;
    disc.holeRatio = 1;
    this->expectMatch("HardDisc", disc);

    PolygonDrawerParameters polygon = softPolygon({29.6, 30.2}, 44, 5, 0.3);
    polygon.holeRatio = 0.35;
    polygon.fadePower = 1.5;
    this->expectMatch("Pentagon", polygon);
    polygon.invert = true;
    this->expectMatch("InvertedPentagon", polygon);
    polygon.invert = false;
    polygon.holeRatio = 1;
    polygon.vertexCount = 4;
    this->expectMatch("HardDiamond", polygon);
}

// With the sprite's perspective ratio B = 1.25 and "Scale" G: f = max(0, A (B - 1) + 1) and the block's size
// becomes f |G| times itself, drawn or not.
struct SizeCase {
    std::string name;
    double amount, ratio, scale;
    double sizeAfter;
    bool drawn;
};

TEST_F(SoftTest, PerspectiveAmountAndScaleSizeTheSquare) {
    const SizeCase cases[] = {
        {"FullPerspectiveTakesTheRatio", 1, 1.25, 1, 20 * 1.25, true},
        {"NoPerspectiveKeepsTheNominalSize", 0, 1.25, 1, 20, true},
        {"ScaleMultiplies", 0, 1.25, -2, 40, true},
        {"NegativeFactorClampsToNothing", 3, 0.5, 1, 0, false},
        {"ZeroScaleDrawsNothing", 0.5, 1.25, 0, 0, false},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Common::StaticParameters statics = TextureTesting::identityStatics();
        statics.perspective = c.amount;
        statics.scale = c.scale;
        statics.spriteStaticParameters->perspectiveRatio = c.ratio;
        // The output matrix carries the same scale as the static parameters.
        statics.spriteStaticParameters->matrix = Orvane::scaling(Vector(std::fabs(c.scale), std::fabs(c.scale)));
        CircleDrawerParameters disc = DrawerTesting::disc({30, 30}, 20);
        PolygonDrawerParameters polygon = softPolygon({30, 30}, 20, 6);
        Sim::World discWorld(60, 60, Sim::BitDepth::Eight), polygonWorld(60, 60, Sim::BitDepth::Eight);
        ASSERT_EQ(drawTexture(discWorld, disc, statics), PF_Err_NONE);
        ASSERT_EQ(drawTexture(polygonWorld, polygon, statics), PF_Err_NONE);
        EXPECT_DOUBLE_EQ(disc.size, c.sizeAfter);
        EXPECT_DOUBLE_EQ(polygon.size, c.sizeAfter);
        const Sim::World blank(60, 60, Sim::BitDepth::Eight);
        EXPECT_EQ(!TestSupport::samePixels(*blank.def(), *discWorld.def()), c.drawn);
        EXPECT_EQ(!TestSupport::samePixels(*blank.def(), *polygonWorld.def()), c.drawn);
    }
}

// On a tilted plane the shapes stay whole: the centre is fully covered, the depth colour applies, and the wipe
// cuts them in their own plane.
TEST_F(SoftTest, TiltedPlaneKeepsTheCoreAndWipesInTheLocalFrame) {
    const Common::StaticParameters statics = TextureTesting::tiltedStatics();
    CircleDrawerParameters disc = DrawerTesting::disc({0, 0}, 24);
    disc.holeRatio = 0.5;
    PolygonDrawerParameters polygon = softPolygon({0, 0}, 24, 5);
    polygon.holeRatio = 0.8;
    polygon.wipe.completion = 0.5;
    polygon.wipe.direction = 90;
    Sim::World discWorld(80, 60, Sim::BitDepth::Float), polygonWorld(80, 60, Sim::BitDepth::Float);
    ASSERT_EQ(drawTexture(discWorld, disc, statics), PF_Err_NONE);
    ASSERT_EQ(drawTexture(polygonWorld, polygon, statics), PF_Err_NONE);
    EXPECT_EQ(discWorld.at<PF_PixelFloat>(40, 30).alpha, 1.0f);
    EXPECT_EQ(polygonWorld.at<PF_PixelFloat>(46, 30).alpha, 1.0f);  // right of the centre: kept by the wipe
    EXPECT_EQ(polygonWorld.at<PF_PixelFloat>(34, 30).alpha, 0.0f);  // left of it: wiped

    const Common::StaticParameters shaded = TextureTesting::tiltedStatics(true);
    CircleDrawerParameters shadedDisc = DrawerTesting::disc({0, 0}, 24);
    Sim::World shadedWorld(80, 60, Sim::BitDepth::Float);
    ASSERT_EQ(drawTexture(shadedWorld, shadedDisc, shaded), PF_Err_NONE);
    const PF_PixelFloat centre = shadedWorld.at<PF_PixelFloat>(40, 30);
    EXPECT_GT(centre.alpha, 0.0f);
    EXPECT_LT(centre.green, 1.0f);  // the depth colours (red to blue) replace the white fill
}

}  // namespace
