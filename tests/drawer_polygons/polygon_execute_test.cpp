// What the rectangle, quadrangle and triangle drawers add to the execute pattern: their pixel areas and wipe
// boxes, the draw-mode choice, the block written back, the abort poll, and geometry that must draw nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Drawer/QuadrangleFillDrawer.h"
#include "Drawer/QuadrangleStrokeDrawer.h"
#include "Drawer/RectangleFillDrawer.h"
#include "Drawer/RectangleStrokeDrawer.h"
#include "Drawer/TriangleFillDrawer.h"
#include "Drawer/TriangleFillStrokeDrawer.h"
#include "Drawer/TriangleStrokeDrawer.h"
#include "polygon_fixture.h"
#include "support/test_numbers.h"

namespace {

using namespace PolygonTesting;
using Area = Orvane::Rect<int>;

using TestSupport::kNaN;
using TestSupport::kInf;

// The Part's corner triangle, (0, 0), (10, 0), (0, 10).
TriangleDrawerParameters cornerTriangle() { return triangle({Vector(0, 0), {10, 0}, {0, 10}}); }

// Adds a set of per-family cases to the polygon fixture, so each test can run the same check on a
// rectangle, a quadrangle and a triangle.
class PolygonExecuteTest : public PolygonTest {
protected:
    // One shape drawn by each family, the world it went into and the pixel it must cover.
    struct FamilyCase {
        std::string name;
        std::function<PF_Err(Sim::World&)> draw;
        // In mode 2 the pixel moves outward onto the stroke band, since stroke-only drawing leaves
        // the inside untouched. The rectangle's left side is at 15, so its band pixel is 14. The
        // square's side is at 10, giving 9. The triangle's side is at 5, giving 4.
        int x, y;
    };

    std::vector<FamilyCase> familyCases(int drawMode, double opacity = 1.0, int blendIndex = 0) {
        // The generic lambda takes any of the three parameter types by value and returns the
        // styled copy, with stroke width 2 in every case.
        const auto setUp = [=](auto p) {
            p.drawMode = drawMode;
            p.strokeWidth = 2;
            p.opacity = opacity;
            p.blendIndex = blendIndex;
            return p;
        };
        // Each draw lambda builds its parameters afresh on every call, because execute writes back
        // into the block it is given. Repeated draws therefore all start from the same values.
        return {{"rectangle", [=](Sim::World& w) { auto p = setUp(rectangle({20, 20}, {10, 6})); return draw(w, p); },
                 drawMode == 2 ? 14 : 20, 20},
                {"quadrangle", [=](Sim::World& w) { auto p = setUp(square()); return draw(w, p); },
                 drawMode == 2 ? 9 : 15, 15},
                {"triangle",
                 [=](Sim::World& w) { auto p = setUp(triangle({Vector(5, 5), {15, 5}, {5, 15}})); return draw(w, p); },
                 drawMode == 2 ? 4 : 7, 7}};
    }
};

// Rectangle centre (20, 20), size 10 by 6: its sides are at x 15 and 25 and y 17 and 23. Half a
// pixel further out gives x 14.5 to 25.5 and y 16.5 to 23.5, taken out to the whole pixels 14, 26
// and 16, 24. With a stroke of 2 in mode 2 the sides move another 2 out, to 12, 28 and 14, 26.
TEST_F(PolygonExecuteTest, AreaIsTheOutlineGrownByTheStrokeAndHalfAPixel) {
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    const auto stroked = [](auto p, double width, int mode = 2) {
        p.drawMode = mode;
        p.strokeWidth = width;
        return p;
    };
    const RectangleDrawerParameters box = rectangle({20, 20}, {10, 6});
    const TriangleDrawerParameters moved = triangle({Vector(5, 5), {15, 5}, {5, 15}});
    // Equilateral, side 20: with a stroke of 2 every outer corner lies 4 px beyond its corner.
    const TriangleDrawerParameters equilateral = triangle({Vector(20, 50), {40, 50}, {30, 50 - 17.320508075688775}});

    EXPECT_EQ((areaOf<Drawer::RectangleFillDrawer>(world, box)), Area(14, 16, 26, 24));
    // Mode 1 ignores the stroke width, so the area is the same as the unstroked fill.
    EXPECT_EQ((areaOf<Drawer::RectangleFillDrawer>(world, stroked(box, 2, 1))), Area(14, 16, 26, 24));
    EXPECT_EQ((areaOf<Drawer::RectangleStrokeDrawer>(world, stroked(box, 2))), Area(12, 14, 28, 26));
    // A quarter turn swaps width and height: the sides move to x 17 and 23 and y 15 and 25, giving
    // 16, 14, 24, 26.
    EXPECT_EQ((areaOf<Drawer::RectangleFillDrawer>(world, rectangle({20, 20}, {10, 6}, 1.5707963267948966))),
              Area(16, 14, 24, 26));
    // The quadrangle grows by strokeWidth x sqrt 2, room for its round corners.
    EXPECT_EQ((areaOf<Drawer::QuadrangleFillDrawer>(world, square())), Area(9, 9, 21, 21));
    // Stroke 2 grows the square by 2 sqrt 2 plus 0.5, about 3.33, so 10 becomes 6.67 and 20
    // becomes 23.33. These round out to 6 and 24.
    EXPECT_EQ((areaOf<Drawer::QuadrangleStrokeDrawer>(world, stroked(square(), 2))), Area(6, 6, 24, 24));
    // The triangle grows to its mitred outer triangle: for the corner triangle (-1, -1), (12.41, -1), (-1, 12.41).
    EXPECT_EQ((areaOf<Drawer::TriangleFillDrawer>(world, cornerTriangle())), Area(0, 0, 11, 11));
    // The outer corners at -1 appear as 0 because the area is held inside the 100 by 100 world.
    EXPECT_EQ((areaOf<Drawer::TriangleStrokeDrawer>(world, stroked(cornerTriangle(), 1))), Area(0, 0, 13, 13));
    EXPECT_EQ((areaOf<Drawer::TriangleStrokeDrawer>(world, stroked(equilateral, 2))), Area(16, 28, 44, 53));
    // The triangle spans x 150 to 160 and lies wholly outside the world, so its area is empty.
    EXPECT_TRUE((areaOf<Drawer::TriangleFillDrawer>(world, triangle({Vector(150, 5), {160, 5}, {150, 15}}))).isEmpty());
    // A negative stroke width grows nothing rather than cutting into the fill.
    EXPECT_EQ((areaOf<Drawer::RectangleStrokeDrawer>(world, stroked(box, -2))), Area(14, 16, 26, 24));
    EXPECT_EQ((areaOf<Drawer::QuadrangleStrokeDrawer>(world, stroked(square(), -2))), Area(9, 9, 21, 21));
    // In mode 3 with a stroke of -1, the area is what the fill alone gives for this triangle.
    EXPECT_EQ((areaOf<Drawer::TriangleFillStrokeDrawer>(world, stroked(moved, -1, 3))), Area(4, 4, 16, 16));
}

// The abort is triggered before each draw, so any poll would report a cancel. The poll count is
// unchanged and the result is PF_Err_NONE, which together show that an out-of-range mode returns
// before polling.
TEST_F(PolygonExecuteTest, DrawModeOutsideOneToThreeDrawsAndPollsNothing) {
    for (int mode : {0, 4, -1}) {
        for (const FamilyCase& c : familyCases(mode, 0.25)) {
            SCOPED_TRACE(c.name);
            Sim::World world(40, 40, Sim::BitDepth::Eight);
            const int polls = host.faults().abortPolls();
            host.faults().triggerAbort();
            EXPECT_EQ(c.draw(world), PF_Err_NONE);
            host.faults().cancelAbort();
            EXPECT_EQ(host.faults().abortPolls(), polls);
            // The result is compared with a fresh blank world of the same size and depth, so not
            // one pixel may change.
            EXPECT_TRUE(TestSupport::samePixels(*Sim::World(40, 40, Sim::BitDepth::Eight).def(), *world.def()));
        }
    }
}

// The abort is already pending when the draw starts, yet the covered pixel comes out fully opaque.
// The shape is painted whole, and the cancel is reported only afterwards.
TEST_F(PolygonExecuteTest, CancelShowsAfterTheShapeIsDrawn) {
    for (int mode : {1, 2, 3}) {
        for (const FamilyCase& c : familyCases(mode)) {
            SCOPED_TRACE(c.name);
            Sim::World world(40, 40, Sim::BitDepth::Eight);
            host.faults().triggerAbort();
            EXPECT_EQ(c.draw(world), PF_Interrupt_CANCEL);
            host.faults().cancelAbort();
            EXPECT_EQ(world.at<PF_Pixel>(c.x, c.y).alpha, 255) << "mode " << mode;
        }
    }
}

// The block passed to execute comes back with the opacity copied into both colour alphas. The
// triangle's corners are unchanged, so the reordering done while drawing does not show in the
// block.
TEST_F(PolygonExecuteTest, ExecuteWritesTheOpacityIntoBothColourAlphasAndKeepsTheCorners) {
    Sim::World world(40, 40, Sim::BitDepth::Eight);
    RectangleDrawerParameters r = rectangle({20, 20}, {10, 6});
    QuadrangleDrawerParameters q = square();
    TriangleDrawerParameters t = cornerTriangle();  // turned clockwise on screen, so the drawer reorders it
    // The loop goes through pointers so that it writes the opacity field of each original block.
    for (auto* opacity : {&r.opacity, &q.opacity, &t.opacity}) *opacity = 0.25;
    EXPECT_EQ(draw(world, r), PF_Err_NONE);
    EXPECT_EQ(draw(world, q), PF_Err_NONE);
    EXPECT_EQ(draw(world, t), PF_Err_NONE);
    for (const auto& colours : {std::make_pair(r.fillColor, r.strokeColor), std::make_pair(q.fillColor, q.strokeColor),
                                std::make_pair(t.fillColor, t.strokeColor)}) {
        EXPECT_EQ(colours.first.alpha, 0.25f);
        EXPECT_EQ(colours.second.alpha, 0.25f);
    }
    EXPECT_EQ(t.points, cornerTriangle().points);
}

// A 16-bit world and a fractional stroke of 1.5 give many partial pixels, so any difference
// between the two corner orders would show.
TEST_F(PolygonExecuteTest, CornersInEitherTurningDirectionGiveTheSameImage) {
    for (int mode : {1, 2, 3}) {
        const auto drawn = [&](auto params) {
            params.drawMode = mode;
            params.strokeWidth = 1.5;
            Sim::World world(40, 40, Sim::BitDepth::Sixteen);
            EXPECT_EQ(draw(world, params), PF_Err_NONE);
            return world;
        };
        const Sim::World quadrangleClockwise = drawn(quadrangle({Vector(10, 8), {31, 12}, {27, 30}, {9, 25}}));
        // This is the same outline with its second and fourth corners swapped, so it is traced the
        // other way round.
        const Sim::World quadrangleAnticlockwise = drawn(quadrangle({Vector(10, 8), {9, 25}, {27, 30}, {31, 12}}));
        EXPECT_TRUE(TestSupport::samePixels(*quadrangleClockwise.def(), *quadrangleAnticlockwise.def()));
        const Sim::World triangleClockwise = drawn(triangle({Vector(5, 5), {15, 5}, {5, 15}}));
        const Sim::World triangleAnticlockwise = drawn(triangle({Vector(5, 5), {5, 15}, {15, 5}}));
        EXPECT_TRUE(TestSupport::samePixels(*triangleClockwise.def(), *triangleAnticlockwise.def()));
    }
}

// Geometry no pixel can be computed from draws nothing in any mode, and the abort poll still runs.
TEST_F(PolygonExecuteTest, DegenerateOrNonFiniteGeometryDrawsNothing) {
    struct Case {
        std::string name;
        std::function<PF_Err(Sim::World&, int mode)> draw;
    };
    // Each wrapper captures its parameters by value and is mutable, so every call sets the mode on
    // its own copy.
    const auto drawRectangle = [this](RectangleDrawerParameters p) {
        return [this, p](Sim::World& w, int mode) mutable { p.drawMode = mode; return draw(w, p); };
    };
    const auto drawQuadrangle = [this](QuadrangleDrawerParameters p) {
        return [this, p](Sim::World& w, int mode) mutable { p.drawMode = mode; return draw(w, p); };
    };
    // Triangles also get stroke width 1, so modes 2 and 3 have a stroke to draw.
    const auto drawTriangle = [this](TriangleDrawerParameters p) {
        return [this, p](Sim::World& w, int mode) mutable {
            p.drawMode = mode;
            p.strokeWidth = 1;
            return draw(w, p);
        };
    };
    const auto strokeOf = [](auto p, double width) {
        p.strokeWidth = width;
        return p;
    };
    const std::vector<Case> cases = {
        {"rectangle centre NaN", drawRectangle(rectangle({kNaN, 20}, {10, 6}))},
        {"rectangle size infinite", drawRectangle(rectangle({20, 20}, {kInf, 6}))},
        {"rectangle angle NaN", drawRectangle(rectangle({20, 20}, {10, 6}, kNaN))},
        {"quadrangle corner NaN", drawQuadrangle(quadrangle({Vector(10, 10), {20, kNaN}, {20, 20}, {10, 20}}))},
        {"quadrangle corner infinite", drawQuadrangle(quadrangle({Vector(10, 10), {kInf, 10}, {20, 20}, {10, 20}}))},
        // Edge lengths overflow.
        {"quadrangle far-flung", drawQuadrangle(quadrangle({Vector(-1e200, -1e200), {1e200, -1e200}, {1e200, 1e200},
                                                            {-1e200, 1e200}}))},
        {"triangle corner NaN", drawTriangle(triangle({Vector(5, 5), {kNaN, 5}, {5, 15}}))},
        {"triangle corner infinite", drawTriangle(triangle({Vector(5, 5), {15, 5}, {5, -kInf}}))},
        {"triangle corners coincide", drawTriangle(triangle({Vector(5, 5), {5, 5}, {5, 5}}))},
        {"triangle area below 1e-6", drawTriangle(triangle({Vector(5, 5), {15, 5}, {10, 5.0000001}}))},
        // Collinear corners whose Heron radicand rounds below zero, so that the area is not a number.
        {"triangle collinear", drawTriangle(triangle({Vector(0, 0), {0.1, 0.05}, {2.3, 1.15}}))},
        // Heron's product overflows.
        {"triangle far-flung", drawTriangle(triangle({Vector(-1e100, -1e100), {1e100, -1e100}, {-1e100, 1e100}}))},
    };
    // These run in modes 2 and 3 only, the modes that use the stroke width. The area test shows
    // mode 1 ignoring it.
    const std::vector<Case> strokeCases = {
        {"rectangle stroke infinite", drawRectangle(strokeOf(rectangle({20, 20}, {10, 6}), kInf))},
        {"quadrangle stroke NaN", drawQuadrangle(strokeOf(square(), kNaN))},
        {"triangle stroke NaN", [&](Sim::World& w, int mode) {
             TriangleDrawerParameters p = strokeOf(triangle({Vector(5, 5), {15, 5}, {5, 15}}), kNaN);
             p.drawMode = mode;
             return draw(w, p);
         }},
    };
    // A float world is used, and each case draws on its own copy of this blank world.
    const Sim::World blank(40, 40, Sim::BitDepth::Float);
    const auto expectNothingDrawn = [&](const Case& c, int mode) {
        SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode);
        Sim::World world = blank;
        host.faults().triggerAbort();
        // A cancel is still expected, which shows that the abort poll runs even when the geometry
        // is rejected.
        EXPECT_EQ(c.draw(world, mode), PF_Interrupt_CANCEL);
        host.faults().cancelAbort();
        EXPECT_TRUE(TestSupport::samePixels(*blank.def(), *world.def()));
    };
    for (const Case& c : cases) {
        for (int mode : {1, 2, 3}) expectNothingDrawn(c, mode);
    }
    for (const Case& c : strokeCases) {
        for (int mode : {2, 3}) expectNothingDrawn(c, mode);
    }
}

// Finite but huge geometry is clipped to the world: no out-of-range conversion, no write outside it.
TEST_F(PolygonExecuteTest, HugeShapesCoverTheWorld) {
    // The whole world must come out opaque white. The first channel is alpha, as in the fixture's
    // white fills.
    Sim::World expected(16, 12, Sim::BitDepth::Eight);
    expected.fill({1, 1, 1, 1});
    Sim::World byRectangle(16, 12, Sim::BitDepth::Eight);
    // A size of 1e300 turned by 0.3 puts every corner far outside the int range, so the drawer has
    // to clip before converting to pixels.
    RectangleDrawerParameters r = rectangle({8, 6}, {1e300, 1e300}, 0.3);
    EXPECT_EQ(draw(byRectangle, r), PF_Err_NONE);
    EXPECT_TRUE(TestSupport::samePixels(*expected.def(), *byRectangle.def()));
    Sim::World byQuadrangle(16, 12, Sim::BitDepth::Eight);
    QuadrangleDrawerParameters q =
        quadrangle({Vector(-1e100, -1e100), {1e100, -1e100}, {1e100, 1e100}, {-1e100, 1e100}});
    EXPECT_EQ(draw(byQuadrangle, q), PF_Err_NONE);
    EXPECT_TRUE(TestSupport::samePixels(*expected.def(), *byQuadrangle.def()));
    // The padding checks show that nothing was written past the edge of any row.
    EXPECT_TRUE(byRectangle.paddingIntact());
    EXPECT_TRUE(byQuadrangle.paddingIntact());
}

// The background is fully opaque, with alpha first. Blend 0 must leave every pixel as it was,
// while multiply must change the pixel the shape covers.
TEST_F(PolygonExecuteTest, OpaquePixelsAreSkippedOnlyByBlendZero) {
    Sim::World opaque(40, 40, Sim::BitDepth::Eight);
    opaque.fill({1, 0.2, 0.6, 0.9});
    for (int mode : {1, 2, 3}) {
        for (const FamilyCase& c : familyCases(mode, 1.0, 0)) {
            Sim::World world = opaque;
            EXPECT_EQ(c.draw(world), PF_Err_NONE);
            EXPECT_TRUE(TestSupport::samePixels(*opaque.def(), *world.def())) << c.name << ", mode " << mode;
        }
        for (const FamilyCase& c : familyCases(mode, 1.0, Orvane::Blend::kMultiply)) {
            Sim::World world = opaque;
            EXPECT_EQ(c.draw(world), PF_Err_NONE);
            EXPECT_FALSE(world.at<PF_Pixel>(c.x, c.y) == opaque.at<PF_Pixel>(c.x, c.y)) << c.name << ", mode " << mode;
        }
    }
}

// A linear wipe of one division, direction 90 (rightwards), completion 0.25 and alignment 0 keeps the part of the
// box beyond a quarter of its width. The rectangle's box has no margin, so the pixel at the quarter gets the ramp's
// half; the triangle's and the quadrangle's boxes reach half a pixel further, which moves that pixel's ramp to 0.75.
TEST_F(PolygonExecuteTest, WipeBoxes) {
    const auto wiped = [](auto p) {
        p.wipe.type = 1;
        p.wipe.completion = 0.25;
        p.wipe.direction = 90;
        return p;
    };
    struct Case {
        std::string name;
        std::function<PF_Err(Sim::World&)> draw;
        int rampAlpha;  // at x = 35, where the visible part begins
    };
    // The rectangle spans x 10 to 110. A quarter of its width of 100 is 25, so the visible part
    // starts at x 35.
    const std::vector<Case> cases = {
        {"rectangle",
         [&](Sim::World& w) { auto p = wiped(rectangle({60, 30}, {100, 20})); return draw(w, p); }, 127},
        {"quadrangle",
         [&](Sim::World& w) {
             auto p = wiped(quadrangle({Vector(10, 10), {110, 10}, {110, 50}, {10, 50}}));
             return draw(w, p);
         },
         191},
        {"triangle",
         [&](Sim::World& w) { auto p = wiped(triangle({Vector(10, 10), {110, 10}, {10, 50}})); return draw(w, p); },
         191},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim::World world(130, 60, Sim::BitDepth::Eight);
        EXPECT_EQ(c.draw(world), PF_Err_NONE);
        // Only the pixel at 35 lies on the ramp: 34 is fully wiped and 36 is fully shown.
        EXPECT_EQ(world.at<PF_Pixel>(34, 30).alpha, 0);
        EXPECT_EQ(world.at<PF_Pixel>(35, 30).alpha, c.rampAlpha);
        EXPECT_EQ(world.at<PF_Pixel>(36, 30).alpha, 255);
    }
}

// flipX reverses the wipe's direction, not the rectangle.
TEST_F(PolygonExecuteTest, FlipXMirrorsTheWipe) {
    const auto drawn = [&](bool flipX) {
        RectangleDrawerParameters p = rectangle({60, 30}, {100, 20});
        p.wipe.type = 1;
        p.wipe.completion = 0.25;
        p.wipe.direction = 90;
        p.flipX = flipX;
        // A width of 121 puts column 60, the rectangle's centre, in the middle. Mirroring
        // therefore maps x to 120 - x.
        Sim::World world(121, 60, Sim::BitDepth::Eight);
        EXPECT_EQ(draw(world, p), PF_Err_NONE);
        return world;
    };
    const Sim::World plain = drawn(false);
    const Sim::World flipped = drawn(true);
    // A wiped pixel on the plain side is asserted, so the mirror comparison has a real edge to
    // match.
    EXPECT_EQ(plain.at<PF_Pixel>(30, 30).alpha, 0);
    for (int x = 0; x < 121; ++x) {
        EXPECT_EQ(flipped.at<PF_Pixel>(x, 30).alpha, plain.at<PF_Pixel>(120 - x, 30).alpha) << "x " << x;
    }
}

}  // namespace
