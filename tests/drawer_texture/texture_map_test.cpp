// The projective map, the degenerate-quad test, the depth colour and the pixel area of the texture drawers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Drawer/TextureDrawer.h"
#include "support/test_numbers.h"

namespace {

using Drawer::Quad;
using Drawer::Vector;

using TestSupport::kNaN;
using TestSupport::kInf;

// generateMapFunc fills both functions from one pair of quads. forward takes a point in the source
// quad's plane to the target, and inverse takes a target point back.
struct Maps {
    Drawer::MapFunc forward, inverse;
};

// Each test builds a fresh pair, so no map depends on another test's quads.
Maps mapsOf(const Quad& from, const Quad& to) {
    Maps maps;
    Drawer::generateMapFunc(from, to, maps.forward, maps.inverse);
    return maps;
}

// Corner order matters: corner i of the source must land on corner i of the target.
const Quad kUnitSquare = {Vector(0, 0), Vector(1, 0), Vector(1, 1), Vector(0, 1)};
const Quad kCentredSquare = {Vector(-1, -1), Vector(1, -1), Vector(1, 1), Vector(-1, 1)};

TEST(ProjectiveMap, UnitSquareOntoItselfIsTheIdentity) {
    const Maps maps = mapsOf(kUnitSquare, kUnitSquare);
    // (-3, 7) lies outside the square, so the identity must also hold beyond the quad's corners,
    // and exactly.
    for (const Vector p : {Vector(0.25, 0.75), Vector(-3, 7), Vector(0.5, 0.5)}) {
        EXPECT_EQ(maps.forward(p.x, p.y), p);
        EXPECT_EQ(maps.inverse(p.x, p.y), p);
    }
}

// Mapping the side-2 square onto the side-10 square is x' = 5x + 5 on each axis, so the centre (0,
// 0) goes to (5, 5).
TEST(ProjectiveMap, CentredSquareOntoTenSquareSendsCentreToFiveFiveAndBack) {
    const Maps maps = mapsOf(kCentredSquare, {Vector(0, 0), Vector(10, 0), Vector(10, 10), Vector(0, 10)});
    const Vector there = maps.forward(0, 0);
    EXPECT_DOUBLE_EQ(there.x, 5.0);
    EXPECT_DOUBLE_EQ(there.y, 5.0);
    const Vector back = maps.inverse(5, 5);
    // The way back is only checked to 1e-12, because the inverse need not reproduce zero exactly.
    EXPECT_NEAR(back.x, 0.0, 1e-12);
    EXPECT_NEAR(back.y, 0.0, 1e-12);
}

TEST(ProjectiveMap, CornersGoForwardAndBackForPerspectiveQuads) {
    // The last target is a half-unit square a thousand units from the origin, which tests that
    // precision holds far from zero.
    const std::vector<Quad> targets = {
        {Vector(10, 12), Vector(90, 20), Vector(70, 80), Vector(25, 60)},  // a trapezoid seen in perspective
        {Vector(-5, -5), Vector(300, 0), Vector(310, 2), Vector(0, 400)},  // strongly foreshortened
        {Vector(1e3, 1e3), Vector(1e3 + 0.5, 1e3), Vector(1e3 + 0.5, 1e3 + 0.5), Vector(1e3, 1e3 + 0.5)},
    };
    for (const Quad& to : targets) {
        const Maps maps = mapsOf(kCentredSquare, to);
        // Each corner is checked both ways to 1e-9, for every target.
        for (int i = 0; i < 4; ++i) {
            const Vector there = maps.forward(kCentredSquare[i].x, kCentredSquare[i].y);
            EXPECT_NEAR(there.x, to[i].x, 1e-9) << "corner " << i;
            EXPECT_NEAR(there.y, to[i].y, 1e-9) << "corner " << i;
            const Vector back = maps.inverse(to[i].x, to[i].y);
            EXPECT_NEAR(back.x, kCentredSquare[i].x, 1e-9) << "corner " << i;
            EXPECT_NEAR(back.y, kCentredSquare[i].y, 1e-9) << "corner " << i;
        }
    }
}

// The target quad dies with the inner scope before the maps are called, so the functions must not
// refer back to it. The corner (1, 1) of the centred square lands on (10, 10).
TEST(ProjectiveMap, MapsOutliveTheirQuads) {
    Maps maps;
    {
        const Quad to = {Vector(0, 0), Vector(10, 0), Vector(10, 10), Vector(0, 10)};
        Drawer::generateMapFunc(kCentredSquare, to, maps.forward, maps.inverse);
    }
    EXPECT_DOUBLE_EQ(maps.forward(1, 1).x, 10.0);
}

TEST(ProjectiveMap, DegenerateTargetGivesNonFinitePointsWithoutThrowing) {
    // All four corners lie on y = x, so no projective map onto this target exists.
    const Quad line = {Vector(0, 0), Vector(1, 1), Vector(2, 2), Vector(3, 3)};
    const Maps maps = mapsOf(kCentredSquare, line);
    // (1.5, 0.5) lies off that line. The call must return rather than throw, with at least one
    // coordinate non-finite.
    const Vector local = maps.inverse(1.5, 0.5);
    EXPECT_FALSE(std::isfinite(local.x) && std::isfinite(local.y));
}

// For a w by 1 rectangle, each triangle's doubled area is w and the two sum to 2w. So 0.49e-6
// gives 0.98e-6 and counts as empty, while 0.5e-6 reaches 1e-6 and does not.
TEST(IsEmpty, ByTwiceTheAreaOfItsTwoTriangles) {
    struct Case {
        std::string name;
        Quad quad;
        bool empty;
    };
    const std::vector<Case> cases = {
        {"FourEqualPoints", {Vector(3, 4), Vector(3, 4), Vector(3, 4), Vector(3, 4)}, true},
        {"FourCollinearPoints", {Vector(0, 0), Vector(1, 1), Vector(2, 2), Vector(3, 3)}, true},
        {"UnitSquare", kUnitSquare, false},
        {"SumJustBelowTheLimit", {Vector(0, 0), Vector(0.49e-6, 0), Vector(0.49e-6, 1), Vector(0, 1)}, true},
        {"SumAtTheLimit", {Vector(0, 0), Vector(0.5e-6, 0), Vector(0.5e-6, 1), Vector(0, 1)}, false},
        {"NotANumberIsNotEmpty", {Vector(kNaN, 0), Vector(1, 0), Vector(1, 1), Vector(0, 1)}, false},
    };
    // A NaN corner makes every comparison false, so that quad is not reported empty.
    for (const Case& c : cases) EXPECT_EQ(Drawer::isEmpty(c.quad), c.empty) << c.name;
}

// The box is 20 by 10 and centred on the origin. The colour constructor takes alpha first, so near
// is red 1, green 0.5, blue 0 and far is red 0, green 0.25, blue 1.
class DepthColour : public ::testing::Test {
protected:
    const Quad box = {Vector(-10, -5), Vector(10, -5), Vector(10, 5), Vector(-10, 5)};
    const Orvane::Color<float> near{0.3f, 1.0f, 0.5f, 0.0f};
    const Orvane::Color<float> far{0.9f, 0.0f, 0.25f, 1.0f};
    Drawer::DepthColorFunc depth;

    // The four values are the depth weights f at the box's corners, in corner order.
    void build(const std::array<double, 4>& values) { Drawer::generateDepthFunc(box, values, near, far, depth); }
};

TEST_F(DepthColour, CornersMixTheColoursByTheirValueAndKeepThePassedAlpha) {
    build({0.0, 1.0, 0.5, 0.25});
    struct Case {
        Vector at;
        double f;
    };
    // At each corner the colour is near·(1−f) + far·f. For example, corner 2 with f 0.5 gives red
    // 0.5, green 0.375 and blue 0.5, while the alpha is always the one passed in.
    for (const Case& c : {Case{box[0], 0.0}, Case{box[1], 1.0}, Case{box[2], 0.5}, Case{box[3], 0.25}}) {
        const Orvane::Color<float> colour = depth(c.at.x, c.at.y, 0.7f);
        EXPECT_EQ(colour.alpha, 0.7f);
        EXPECT_EQ(colour.red, static_cast<float>(1.0 * (1 - c.f)) + static_cast<float>(0.0 * c.f));
        EXPECT_EQ(colour.green, static_cast<float>(0.5f * (1 - c.f)) + static_cast<float>(0.25f * c.f));
        EXPECT_EQ(colour.blue, static_cast<float>(1.0 * c.f));
    }
}

TEST_F(DepthColour, BilinearInsideAndClampedToTheNearestEdgeOutside) {
    // With 0, 1, 1, 0 on the corners, f is (x + 10) / 20. So (0, 0) gives 0.5 and (5, 3) gives
    // 0.75, and blue equals f.
    build({0.0, 1.0, 1.0, 0.0});  // f grows with x only
    EXPECT_FLOAT_EQ(depth(0, 0, 1).blue, 0.5f);
    EXPECT_FLOAT_EQ(depth(5, 3, 1).blue, 0.75f);
    // Points outside are clamped to the box first. x = −50 goes to the left edge, where f is 0,
    // and (50, 100) goes to the right edge, where f is 1.
    EXPECT_EQ(depth(-50, 0, 1).blue, 0.0f);
    EXPECT_EQ(depth(50, 100, 1).blue, 1.0f);
}

// The area is left, top, right, bottom. It runs from the floor of the smallest coordinate minus 1
// to the ceiling of the largest plus 1, clamped to 0..width and 0..height. For example, x
// 10.5..31.7 gives 9..33.
TEST(TexturePixelArea, ProjectedBoxGrownByOnePixelAndClampedToTheWorld) {
    PF_LayerDef world{};
    world.width = 100;
    world.height = 80;
    struct Case {
        std::string name;
        Quad quad;
        Orvane::Rect<int> area;
    };
    // WhollyOutside clamps both x ends to 100, which gives a zero-width area. An infinite corner,
    // or no world at all, gives an empty area.
    const std::vector<Case> cases = {
        {"Inside", {Vector(10.5, 20.2), Vector(30, 20), Vector(31.7, 40), Vector(12, 41)}, {9, 19, 33, 42}},
        {"ClampedAtTheEdges", {Vector(-5, -5), Vector(120, 0), Vector(120, 90), Vector(0, 90)}, {0, 0, 100, 80}},
        {"FarAwayCornersDoNotOverflow",
         {Vector(-1e300, 10), Vector(1e300, 10), Vector(1e300, 1e19), Vector(-1e300, 1e19)},
         {0, 9, 100, 80}},
        {"WhollyOutside", {Vector(200, 10), Vector(210, 10), Vector(210, 20), Vector(200, 20)}, {100, 9, 100, 21}},
        {"InfiniteCorner", {Vector(kInf, 10), Vector(20, 10), Vector(20, 20), Vector(10, 20)}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Drawer::texturePixelArea(c.quad, &world), c.area) << c.name;
    EXPECT_TRUE(Drawer::texturePixelArea(kUnitSquare, nullptr).isEmpty());
}

}  // namespace
