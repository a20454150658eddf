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
using Drawer::LineDrawerParameters;

using Statics = Common::StaticParameters;

template <typename Pixel>
class SoftTextureMatchTest : public SoftTest {
protected:
    static constexpr Sim::BitDepth kDepth = DrawerTesting::depthOf<Pixel>();

    // `drawTexture(world, params, statics)` under the identity record against `drawFlat(world, params)` of the
    // same block; `slope` and `corners` as expectMatchesFlatTwin takes them.
    template <typename Params, typename DrawTexture, typename DrawFlat>
    void expectMatch(const std::string& name, const Params& params, DrawTexture drawTexture, DrawFlat drawFlat,
                     const std::vector<TextureTesting::Exclusion>& corners = {}, double slope = 1.0) {
        SCOPED_TRACE(name);
        Sim::World texture(60, 60, kDepth);
        Params plane = params;
        ASSERT_EQ(drawTexture(texture, plane, TextureTesting::identityStatics()), PF_Err_NONE);
        const auto flatAt = [&](Vector shift) {
            Sim::World world(60, 60, kDepth);
            Params moved = params;
            moved.center = moved.center + shift;
            EXPECT_EQ(drawFlat(world, moved), PF_Err_NONE);
            return world;
        };
        TextureTesting::expectMatchesFlatTwin<Pixel>(texture, flatAt, corners, TextureTesting::Excluding::EdgePixels,
                                                     slope);
    }

    void expectDisc(const std::string& name, const CircleDrawerParameters& disc) {
        expectMatch(
            name, disc,
            [this](Sim::World& w, CircleDrawerParameters& p, const Statics& s) { return drawTexture(w, p, s); },
            [this](Sim::World& w, const CircleDrawerParameters& p) { return drawCircle(w, p); });
    }

    // Near a vertex the outline distance turns sharply with the direction, so the four-sample average strays
    // further from the centre sample there than at a straight edge; and the outline ramp runs along the ray from
    // the centre, up to 1 / cos(pi / n) steeper than across the side.
    void expectPolygon(const std::string& name, const PolygonDrawerParameters& polygon) {
        expectMatch(
            name, polygon,
            [this](Sim::World& w, PolygonDrawerParameters& p, const Statics& s) { return drawTexture(w, p, s); },
            [this](Sim::World& w, const PolygonDrawerParameters& p) { return draw(w, p); },
            vertices(polygon.center, polygon.size * 0.5, polygon.vertexCount, polygon.startAngle, 2.5),
            1.0 / std::cos(kPi / polygon.vertexCount));
    }

    static std::vector<TextureTesting::Exclusion> vertices(Vector centre, double r, int n, double startAngle,
                                                           double radius) {
        std::vector<TextureTesting::Exclusion> corners;
        for (int i = 0; i < n; ++i) {
            const double t = startAngle + 2 * kPi * i / n;
            corners.push_back({centre + Vector(r * std::sin(t), -r * std::cos(t)), radius});
        }
        return corners;
    }
};

using PixelTypes = ::testing::Types<PF_Pixel, PF_Pixel16, PF_PixelFloat>;
TYPED_TEST_SUITE(SoftTextureMatchTest, PixelTypes);

TYPED_TEST(SoftTextureMatchTest, CircleAndPolygonMatchTheirFlatTwinsUnderTheIdentityRecord) {
    CircleDrawerParameters disc = DrawerTesting::disc({30.3, 28.6}, 40);
    disc.holeRatio = 0.4;
    disc.fadePower = 2.0;
    this->expectDisc("Disc", disc);
    disc.invert = true;
    this->expectDisc("InvertedDisc", disc);
    disc.invert = false;
    disc.holeRatio = 1;
    this->expectDisc("HardDisc", disc);

    PolygonDrawerParameters polygon = softPolygon({29.6, 30.2}, 44, 5, 0.3);
    polygon.holeRatio = 0.35;
    polygon.fadePower = 1.5;
    this->expectPolygon("Pentagon", polygon);
    polygon.invert = true;
    this->expectPolygon("InvertedPentagon", polygon);
    polygon.invert = false;
    polygon.holeRatio = 1;
    polygon.vertexCount = 4;
    this->expectPolygon("HardDiamond", polygon);
}

TYPED_TEST(SoftTextureMatchTest, LineCircleAndLinePolygonMatchTheirFlatTwinsUnderTheIdentityRecord) {
    LineDrawerParameters line;
    line.center = {30.4, 29.7};
    line.radius = 20;
    line.width = 7;
    line.innerThickness = 0.3;
    line.power = 1.5;
    line.startAngle = 0.4;
    line.sides = 5;
    line.fillColor = Orvane::Color<float>(1, 1, 1, 1);
    const auto flatCircle = [this](Sim::World& w, const LineDrawerParameters& p) { return this->drawCircleLine(w, p); };
    const auto flatPolygon = [this](Sim::World& w, const LineDrawerParameters& p) {
        return this->drawPolygonLine(w, p);
    };
    const auto circle = [this](Sim::World& w, LineDrawerParameters& p, const Statics& s) {
        return this->drawTexture(w, p, s);
    };
    const auto polygon = [this](Sim::World& w, LineDrawerParameters& p, const Statics& s) {
        return this->drawPolygonLineTexture(w, p, s);
    };
    for (bool invert : {false, true}) {
        line.invert = invert;
        const std::string kind = invert ? "Inverted" : "";
        line.length = 1;
        this->expectMatch(kind + "Ring", line, circle, flatCircle);
        // The inner side of a corner is where two bands meet.
        this->expectMatch(kind + "Pentagon", line, polygon, flatPolygon,
                          this->vertices(line.center, line.radius, line.sides, line.startAngle, 5.0));
        line.length = 0.6;
        line.alignment = 0.3;
        this->expectMatch(kind + "Arc", line, circle, flatCircle);
    }
}

TYPED_TEST(SoftTextureMatchTest, PolylineMatchesItsFlatTwinUnderTheIdentityRecord) {
    LineDrawerParameters chain;
    chain.pointCount = 4;
    chain.points = {Vector(8.3, 12.6), Vector(40.2, 15.1), Vector(28.7, 44.4), Vector(50.5, 50.2), Vector()};
    chain.width = 9;
    chain.innerThickness = 0.35;
    chain.power = 1.5;
    chain.fillColor = Orvane::Color<float>(1, 1, 1, 1);
    const auto flat = [this](Sim::World& w, LineDrawerParameters p) {
        // The flat twin moves with the centre the match shifts.
        for (Vector& point : p.points) point = point + p.center;
        return this->drawPolyline(w, p);
    };
    const auto plane = [this](Sim::World& w, LineDrawerParameters& p, const Statics& s) {
        return this->drawPolylineTexture(w, p, s);
    };
    // The inner side of a join is where two bands meet.
    std::vector<TextureTesting::Exclusion> joins;
    for (int i = 1; i < 3; ++i) joins.push_back({chain.points[i], 7.0});
    for (bool invert : {false, true}) {
        chain.invert = invert;
        this->expectMatch(invert ? "InvertedPolyline" : "Polyline", chain, plane, flat, joins);
    }
}

// With the sprite's perspective ratio B = 1.25 and "Scale" G: f = max(0, A (B - 1) + 1) and the block's size
// becomes f |G| times itself, drawn or not.
struct SizeCase {
    std::string name;
    double amount, ratio, scale;
    double sizeAfter;
    bool drawn;
};

// A short soft polyline near the plane's origin.
LineDrawerParameters polylineBlock() {
    LineDrawerParameters p;
    p.pointCount = 2;
    p.points[0] = Vector(5, 5);
    p.points[1] = Vector(10, 5);
    p.width = 4;
    p.fillColor = Orvane::Color<float>(1, 1, 1, 1);
    return p;
}

Sim::World blankWorld() { return Sim::World(60, 60, Sim::BitDepth::Eight); }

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
        LineDrawerParameters line;
        line.center = {30, 30};
        line.radius = 8;
        line.width = 4;
        line.fillColor = Orvane::Color<float>(1, 1, 1, 1);
        LineDrawerParameters chain = polylineBlock();
        Sim::World chainWorld(60, 60, Sim::BitDepth::Eight);
        ASSERT_EQ(drawPolylineTexture(chainWorld, chain, statics), PF_Err_NONE);
        if (c.drawn) {
            EXPECT_DOUBLE_EQ(chain.width, 4 * c.sizeAfter / 20);  // scaled once the line is drawn
            EXPECT_DOUBLE_EQ(chain.points[1].x, 10 * c.sizeAfter / 20);
        }
        EXPECT_EQ(!TestSupport::samePixels(*blankWorld().def(), *chainWorld.def()), c.drawn);
        Sim::World lineWorld(60, 60, Sim::BitDepth::Eight);
        ASSERT_EQ(drawTexture(lineWorld, line, statics), PF_Err_NONE);
        EXPECT_DOUBLE_EQ(line.radius * 2 + line.width, c.sizeAfter);
        EXPECT_DOUBLE_EQ(disc.size, c.sizeAfter);
        EXPECT_DOUBLE_EQ(polygon.size, c.sizeAfter);
        const Sim::World blank(60, 60, Sim::BitDepth::Eight);
        EXPECT_EQ(!TestSupport::samePixels(*blank.def(), *discWorld.def()), c.drawn);
        EXPECT_EQ(!TestSupport::samePixels(*blank.def(), *polygonWorld.def()), c.drawn);
        EXPECT_EQ(!TestSupport::samePixels(*blank.def(), *lineWorld.def()), c.drawn);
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
