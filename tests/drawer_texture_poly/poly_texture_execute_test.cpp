// What the rectangle, quadrangle and triangle texture `execute` functions do with the block and the sprite
// record: the plane box they project, the in-place scaling (and when it happens), the cases that draw nothing,
// the triangle's two area tests, the flips and the depth colour.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "poly_texture_fixture.h"
#include "support/test_numbers.h"

namespace {

using namespace PolyTextureTesting;
using Orvane::Vector3;

using TestSupport::kNaN;

// statics starts as the identity set. sprite() dereferences its sprite record, so the record must
// be present when it is called.
class PolyTextureExecuteTest : public PolyTextureTest {
protected:
    Common::StaticParameters statics = TextureTesting::identityStatics();
    Common::SpriteStaticParameters& sprite() { return *statics.spriteStaticParameters; }

    // The plane points `project` is asked for during one draw.
    template <typename P>
    std::vector<Vector3<double>> projectedCorners(P& params) {
        std::vector<Vector3<double>> projected;
        // The recorder passes each point through unchanged and marks it visible. What it collects
        // is exactly the corners the drawer asks to project, in order.
        sprite().project = [&](const Vector3<double>& p) {
            projected.push_back(p);
            return std::make_pair(p, true);
        };
        Sim::World world(40, 40, Sim::BitDepth::Eight);
        EXPECT_EQ(drawTexture(world, params, statics), PF_Err_NONE);
        return projected;
    }
};

// The corners are in the order the drawer projects them: (x0, y0), (x1, y0), (x1, y1), (x0, y1),
// all at z 0.
std::vector<Vector3<double>> box(double x0, double y0, double x1, double y1) {
    return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
}

TEST_F(PolyTextureExecuteTest, FullPerspectiveProjectsThePlaneBoxAndScalesTheBlockByTheRatio) {
    sprite().perspectiveRatio = 2.0;  // perspective 1: ratio 1, pixel scale f = 2
    {
        // Centre (60, 30) with size 100 by 50 gives the plane box 10..110 by 5..55. Afterwards the
        // block's size is doubled in place while its centre stays put.
        RectangleDrawerParameters p = PolygonTesting::rectangle({60, 30}, {100, 50});
        p.opacity = 0.5;
        EXPECT_EQ(projectedCorners(p), box(10, 5, 110, 55));
        EXPECT_EQ(p.size, Vector(200, 100));
        EXPECT_EQ(p.center, Vector(60, 30));
        // The opacity 0.5 is written into both colour alphas of the block.
        EXPECT_EQ(p.fillColor.alpha, 0.5f);
        EXPECT_EQ(p.strokeColor.alpha, 0.5f);
    }
    {
        RectangleDrawerParameters p = PolygonTesting::rectangle({60, 30}, {100, 50});
        p.drawMode = 2;
        p.strokeWidth = 1.5;
        // A 1.5 stroke widens each side of the box by 1.5 before the width itself is doubled to 3.
        EXPECT_EQ(projectedCorners(p), box(8.5, 3.5, 111.5, 56.5));  // grown by the unscaled stroke
        EXPECT_EQ(p.strokeWidth, 3.0);
    }
    {
        QuadrangleDrawerParameters p = PolygonTesting::quadrangle({Vector(0, 0), {10, 0}, {10, 10}, {0, 10}});
        EXPECT_EQ(projectedCorners(p), box(0, 0, 10, 10));
        EXPECT_EQ(p.points, (std::array<Vector, 4>{Vector(0, 0), {20, 0}, {20, 20}, {0, 20}}));
        p = PolygonTesting::quadrangle({Vector(0, 0), {10, 0}, {10, 10}, {0, 10}});
        p.drawMode = 3;
        p.strokeWidth = 1;
        // g is √2 times the stroke width of 1.
        const double g = 1.4142135623730951;  // round stroke corners stay inside the box
        EXPECT_EQ(projectedCorners(p), box(-g, -g, 10 + g, 10 + g));
        EXPECT_EQ(p.strokeWidth, 2.0);
    }
    {
        TriangleDrawerParameters p = PolygonTesting::triangle({Vector(0, 0), {10, 0}, {0, 10}});
        EXPECT_EQ(projectedCorners(p), box(0, 0, 10, 10));
        EXPECT_EQ(p.points, (std::array<Vector, 3>{Vector(0, 0), {20, 0}, {0, 20}}));
        p = PolygonTesting::triangle({Vector(0, 0), {10, 0}, {0, 10}});
        p.drawMode = 2;
        p.strokeWidth = 1;
        const std::vector<Vector3<double>> projected = projectedCorners(p);
        // Offsetting the right triangle's edges outward by 1 gives x = −1, y = −1 and x + y = 10 +
        // √2. The outer triangle then spans −1 to 11 + √2 ≈ 12.414 on each axis.
        ASSERT_EQ(projected.size(), 4u);  // the mitred outer triangle's box
        EXPECT_NEAR(projected[0].x, -1, 1e-12);
        EXPECT_NEAR(projected[0].y, -1, 1e-12);
        EXPECT_NEAR(projected[2].x, 12.414213562373096, 1e-12);
        EXPECT_NEAR(projected[2].y, 12.414213562373096, 1e-12);
        EXPECT_EQ(p.strokeWidth, 2.0);
    }
}

TEST_F(PolyTextureExecuteTest, NegativeScaleDrawsAsItsMagnitude) {
    // The shape is rendered under perspective 0.5 and sprite ratio 1.5 with a mode 3 stroke of 2.
    // The world and the stroke width left in the block are returned.
    const auto render = [&](double scale, auto params) {
        statics.scale = scale;
        statics.perspective = 0.5;
        sprite().perspectiveRatio = 1.5;
        params.drawMode = 3;
        params.strokeWidth = 2;
        Sim::World world(60, 60, Sim::BitDepth::Sixteen);
        EXPECT_EQ(drawTexture(world, params, statics), PF_Err_NONE);
        return std::make_pair(world, params.strokeWidth);
    };
    const auto expectSame = [&](auto params) {
        const auto [positive, widthPositive] = render(1.5, params);
        const auto [negative, widthNegative] = render(-1.5, params);
        EXPECT_TRUE(TestSupport::samePixels(*positive.def(), *negative.def()));
        // Both signs leave 2 · 1.25 · 1.5 = 3.75 in the block and identical pixels, so only the
        // scale's magnitude is used.
        EXPECT_EQ(widthPositive, 2 * 1.25 * 1.5);  // m = 1.25
        EXPECT_EQ(widthNegative, widthPositive);
    };
    expectSame(PolygonTesting::rectangle({30, 30}, {20, 12}, 0.4));
    expectSame(PolygonTesting::quadrangle({Vector(12, 15), {44, 10}, {40, 40}, {18, 35}}));
    expectSame(PolygonTesting::triangle({Vector(12, 15), {44, 10}, {20, 45}}));
}

// Each case leaves the world, the block and the abort count as they were.
struct NothingCase {
    std::string name;
    // change edits freshly reset statics to set up one case that must draw nothing.
    std::function<void(Common::StaticParameters&)> change;
};

std::vector<NothingCase> nothingCases() {
    // projectWith installs the given function as the sprite record's project.
    const auto projectWith = [](std::function<std::pair<Vector3<double>, bool>(const Vector3<double>&)> f) {
        return [f](Common::StaticParameters& s) { s.spriteStaticParameters->project = f; };
    };
    return {
        {"CornerBehindTheCamera",
         projectWith([](const Vector3<double>& p) { return std::make_pair(p, p.x < 25 || p.y < 25); })},
        {"CornerProjectedToNaN",
         projectWith([](const Vector3<double>& p) { return std::make_pair(Vector3<double>(p.x, kNaN, 0), true); })},
        {"AllCornersOnOnePoint",
         projectWith([](const Vector3<double>&) { return std::make_pair(Vector3<double>(20, 20, 0), true); })},
        {"PerspectiveShrinksToNothing",
         [](Common::StaticParameters& s) {
             s.spriteStaticParameters->perspectiveRatio = 3.0;
             s.perspective = -1.0;
         }},
        {"NewRecordRatioZero", [](Common::StaticParameters& s) { s.spriteStaticParameters->perspectiveRatio = 0; }},
        {"RatioNotANumber", [](Common::StaticParameters& s) { s.spriteStaticParameters->perspectiveRatio = kNaN; }},
        {"NoSpriteRecord", [](Common::StaticParameters& s) { s.spriteStaticParameters.reset(); }},
    };
}

// Only the fields that in-place scaling or opacity would rewrite are compared. The caller checks
// the geometry separately.
template <typename P>
bool sameBlock(const P& a, const P& b) {
    return a.fillColor.alpha == b.fillColor.alpha && a.strokeColor.alpha == b.strokeColor.alpha &&
           a.strokeWidth == b.strokeWidth;
}

// The world holds a pattern so that any write shows. An unchanged poll count and block mean the
// drawer returned before scaling and before reaching any leaf.
TEST_F(PolyTextureExecuteTest, CasesThatDrawNothingLeaveWorldAndBlockAsFilledWithoutAPoll) {
    const auto check = [&](const std::string& shape, auto params, const auto& geometry) {
        for (const NothingCase& c : nothingCases()) {
            // statics is reset for each case, because every change edits it in place.
            statics = TextureTesting::identityStatics();
            c.change(statics);
            auto block = params;
            Sim::World world = TestSupport::patternWorld(60, 60, Sim::BitDepth::Eight, 3);
            const Sim::World before = world;
            const int polls = host.faults().abortPolls();
            EXPECT_EQ(drawTexture(world, block, statics), PF_Err_NONE) << shape << c.name;
            EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def())) << shape << c.name;
            EXPECT_EQ(host.faults().abortPolls(), polls) << shape << c.name;
            EXPECT_TRUE(sameBlock(block, params) && geometry(block) == geometry(params)) << shape << c.name;
        }
    };
    RectangleDrawerParameters rectangle = PolygonTesting::rectangle({30, 30}, {20, 12});
    rectangle.opacity = 0.5;
    rectangle.strokeWidth = 2;
    check("Rectangle", rectangle, [](const RectangleDrawerParameters& p) { return p.size; });
    QuadrangleDrawerParameters quadrangle = PolygonTesting::quadrangle({Vector(20, 20), {40, 20}, {40, 40}, {20, 40}});
    quadrangle.opacity = 0.5;
    check("Quadrangle", quadrangle, [](const QuadrangleDrawerParameters& p) { return p.points; });
    TriangleDrawerParameters triangle = PolygonTesting::triangle({Vector(20, 20), {40, 20}, {20, 40}});
    triangle.opacity = 0.5;
    check("Triangle", triangle, [](const TriangleDrawerParameters& p) { return p.points; });
}

// A NaN in the size, the angle or a point must give no pixels and no poll in each of the three
// modes.
TEST_F(PolyTextureExecuteTest, BlockWithAPointNotANumberDrawsNothing) {
    const auto check = [&](const std::string& shape, auto params) {
        for (int mode : {1, 2, 3}) {
            params.drawMode = mode;
            params.strokeWidth = 2;
            Sim::World world(60, 60, Sim::BitDepth::Float);
            const int polls = host.faults().abortPolls();
            EXPECT_EQ(drawTexture(world, params, statics), PF_Err_NONE) << shape << mode;
            EXPECT_TRUE(TestSupport::samePixels(*Sim::World(60, 60, Sim::BitDepth::Float).def(), *world.def()))
                << shape << mode;
            EXPECT_EQ(host.faults().abortPolls(), polls) << shape << mode;
        }
    };
    check("Rectangle", PolygonTesting::rectangle({30, 30}, {20, kNaN}));
    check("RectangleAngle", PolygonTesting::rectangle({30, 30}, {20, 10}, kNaN));
    check("Quadrangle", PolygonTesting::quadrangle({Vector(10, 10), {50, 10}, {50, kNaN}, {10, 50}}));
    check("Triangle", PolygonTesting::triangle({Vector(10, 10), {50, 10}, {kNaN, 50}}));
}

// The block is scaled before the leaf is chosen, but no leaf writes the colour alphas.
TEST_F(PolyTextureExecuteTest, DrawModeOutsideOneToThreeScalesTheBlockAndDrawsNothing) {
    // With a scale of 2, the 1.5 stroke becomes 3 while the fill alpha stays 1, which shows the
    // opacity was never applied.
    statics.scale = 2;
    const auto check = [&](auto params) {
        for (int mode : {0, 4}) {
            auto block = params;
            block.drawMode = mode;
            block.opacity = 0.5;
            Sim::World world(60, 60, Sim::BitDepth::Eight);
            const int polls = host.faults().abortPolls();
            EXPECT_EQ(drawTexture(world, block, statics), PF_Err_NONE);
            EXPECT_TRUE(TestSupport::samePixels(*Sim::World(60, 60, Sim::BitDepth::Eight).def(), *world.def()));
            EXPECT_EQ(host.faults().abortPolls(), polls);
            EXPECT_EQ(block.strokeWidth, 2 * params.strokeWidth);
            EXPECT_EQ(block.fillColor.alpha, 1.0f);
        }
    };
    RectangleDrawerParameters rectangle = PolygonTesting::rectangle({15, 15}, {10, 8});
    rectangle.strokeWidth = 1.5;
    check(rectangle);
    QuadrangleDrawerParameters quadrangle = PolygonTesting::quadrangle({Vector(5, 5), {20, 5}, {20, 20}, {5, 20}});
    quadrangle.strokeWidth = 1.5;
    check(quadrangle);
    TriangleDrawerParameters triangle = PolygonTesting::triangle({Vector(5, 5), {20, 5}, {5, 20}});
    triangle.strokeWidth = 1.5;
    check(triangle);
}

// The three points are collinear, so the triangle has no area.
TEST_F(PolyTextureExecuteTest, TriangleWithoutAreaIsRejectedBeforeProjectionOnlyWhenStroked) {
    const std::array<Vector, 3> collinear = {Vector(5, 5), {15, 15}, {25, 25}};
    for (int mode : {1, 2, 3}) {
        TriangleDrawerParameters block = PolygonTesting::triangle(collinear);
        block.drawMode = mode;
        block.strokeWidth = 1;
        block.opacity = 0.5;
        statics.scale = 2;
        Sim::World world(40, 40, Sim::BitDepth::Eight);
        const int polls = host.faults().abortPolls();
        EXPECT_EQ(drawTexture(world, block, statics), PF_Err_NONE);
        EXPECT_TRUE(TestSupport::samePixels(*Sim::World(40, 40, Sim::BitDepth::Eight).def(), *world.def()));
        // In fill mode the block is scaled, with the third point going from 25 to 50 under scale
        // 2, and the alpha is set. In stroked modes the triangle is rejected first, leaving the
        // block as it was.
        const bool filled = mode == 1;  // reaches the leaf, which draws nothing and is polled
        EXPECT_EQ(host.faults().abortPolls(), polls + (filled ? 1 : 0)) << mode;
        EXPECT_EQ(block.points[2], filled ? Vector(50, 50) : Vector(25, 25)) << mode;
        EXPECT_EQ(block.fillColor.alpha, filled ? 0.5f : 1.0f) << mode;
    }
}

// 2e-6 on the plane, 5e-7 once scaled by a half: the second test ends the call with the block scaled.
TEST_F(PolyTextureExecuteTest, TriangleThatLosesItsAreaWhenScaledKeepsTheScaledBlock) {
    // Halving the block takes (10.002, 10) to (5.001, 5) and the stroke from 3 to 1.5. The alpha
    // is still 1 and there is no poll.
    statics.scale = 0.5;
    TriangleDrawerParameters block = PolygonTesting::triangle({Vector(10, 10), {10.002, 10}, {10, 10.002}});
    block.drawMode = 2;
    block.strokeWidth = 3;
    block.opacity = 0.5;
    Sim::World world(40, 40, Sim::BitDepth::Eight);
    const int polls = host.faults().abortPolls();
    EXPECT_EQ(drawTexture(world, block, statics), PF_Err_NONE);
    EXPECT_TRUE(TestSupport::samePixels(*Sim::World(40, 40, Sim::BitDepth::Eight).def(), *world.def()));
    EXPECT_EQ(host.faults().abortPolls(), polls);
    EXPECT_EQ(block.points[1], Vector(5.001, 5));
    EXPECT_EQ(block.strokeWidth, 1.5);
    EXPECT_EQ(block.fillColor.alpha, 1.0f);
}

// A half wipe with a rotation must give the same pixels with both flips on.
TEST_F(PolyTextureExecuteTest, FlipsNeverMoveTheWipeBox) {
    const auto check = [&](const std::string& shape, auto params) {
        params.wipe.type = 1;
        params.wipe.completion = 0.5;
        params.rotation = 0.3;
        params.drawMode = 3;
        params.strokeWidth = 2;
        const auto render = [&](auto p) {
            Sim::World world(60, 60, Sim::BitDepth::Eight);
            EXPECT_EQ(drawTexture(world, p, statics), PF_Err_NONE);
            return world;
        };
        const Sim::World plain = render(params);
        auto flipped = params;
        flipped.flipX = flipped.flipY = true;
        EXPECT_TRUE(TestSupport::samePixels(*plain.def(), *render(flipped).def())) << shape;
        auto unwiped = params;
        unwiped.wipe.completion = 0;
        // The unwiped render must differ, so the wipe really cuts the shape.
        EXPECT_FALSE(TestSupport::samePixels(*plain.def(), *render(unwiped).def())) << shape;
    };
    check("Rectangle", PolygonTesting::rectangle({30, 30}, {36, 30}));
    check("Quadrangle", PolygonTesting::quadrangle({Vector(10, 12), {50, 10}, {48, 50}, {12, 46}}));
    check("Triangle", PolygonTesting::triangle({Vector(10, 12), {50, 10}, {20, 50}}));
}

TEST_F(PolyTextureExecuteTest, ZDepthPaintsTheDepthColourWithTheShapesCoverage) {
    statics.zDepth = true;
    // project gives every corner the same z. At 0 the expected colour is zColor1 and at 1 it is
    // zColor2, whatever the fill and stroke colours are.
    for (const auto& [depth, colour] : {std::make_pair(0.0, sprite().zColor1), std::make_pair(1.0, sprite().zColor2)}) {
        sprite().project = [depth = depth](const Vector3<double>& p) {
            return std::make_pair(Vector3<double>(p.x, p.y, depth), true);
        };
        const auto check = [&](auto params, int mode, int x, int y) {
            params.drawMode = mode;
            params.strokeWidth = 3;
            params.opacity = 0.5;
            // Both colours have alpha 1, so the 0.5 expected at a fully covered pixel comes from
            // the opacity alone.
            params.fillColor = Orvane::Color<float>(1, 0.2f, 0.7f, 0.4f);
            params.strokeColor = Orvane::Color<float>(1, 0.9f, 0.1f, 0.3f);
            Sim::World world(60, 60, Sim::BitDepth::Float);
            ASSERT_EQ(drawTexture(world, params, statics), PF_Err_NONE);
            const PF_PixelFloat& p = world.at<PF_PixelFloat>(x, y);
            EXPECT_EQ(p.alpha, 0.5f) << "mode " << mode << ", depth " << depth;
            // The bilinear weights sum to 1 within rounding.
            EXPECT_NEAR(p.red, colour.red, 1e-6);
            EXPECT_NEAR(p.green, colour.green, 1e-6);
            EXPECT_NEAR(p.blue, colour.blue, 1e-6);
        };
        for (int mode : {1, 3}) {
            check(PolygonTesting::rectangle({30, 30}, {30, 20}), mode, 30, 30);
            check(PolygonTesting::quadrangle({Vector(10, 10), {50, 10}, {50, 50}, {10, 50}}), mode, 30, 30);
            check(PolygonTesting::triangle({Vector(10, 10), {50, 10}, {10, 50}}), mode, 20, 20);
        }
        // Inside the stroke bands.
        check(PolygonTesting::rectangle({30, 30}, {30, 20}), 2, 30, 18);
        check(PolygonTesting::quadrangle({Vector(10, 10), {50, 10}, {50, 50}, {10, 50}}), 2, 30, 8);
        check(PolygonTesting::triangle({Vector(10, 10), {50, 10}, {10, 50}}), 2, 30, 8);
    }
}

}  // namespace
