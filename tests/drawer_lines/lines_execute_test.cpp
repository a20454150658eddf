// What the polygon, cross and line drawers add to the execute pattern: draw-mode choice and the abort poll, the
// block written back, the band-threading threshold, blend indices, pixel areas and wipe boxes, and geometry that
// must draw nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Drawer/CrossFillDrawer.h"
#include "Drawer/CrossStrokeDrawer.h"
#include "Drawer/LineCircleDrawer.h"
#include "Drawer/LineLeaves.h"
#include "Drawer/LinePolygonDrawer.h"
#include "Drawer/PolygonFillDrawer.h"
#include "Drawer/PolygonStrokeDrawer.h"
#include "lines_fixture.h"
#include "support/test_numbers.h"

namespace {

using namespace LineTesting;
using Area = Orvane::Rect<int>;

using TestSupport::kNaN;
using TestSupport::kInf;

// A shape with a label. The label is printed in traces and compared in the draw-mode test to tell
// which drawers poll abort.
struct NamedShape {
    std::string name;
    Shape shape;
    int x, y;  // a pixel the shape covers fully in every draw mode (with its stroke)
};

// One point-symmetric shape of each drawer about (20, 20).
std::vector<NamedShape> everyDrawer(int drawMode, double opacity = 1.0, int blendIndex = 0) {
    // Sets draw mode, stroke width 2, opacity and blend index on whichever parameter block the
    // shape holds.
    const auto setUp = [&](Shape s) {
        return with(s, [&](auto& p) {
            p.drawMode = drawMode;
            p.strokeWidth = 2;
            p.opacity = opacity;
            p.blendIndex = blendIndex;
        });
    };
    // Mode 2 draws only the stroke, so for the polygon and the cross the checked pixel leaves the
    // centre for a point on the outline. For the line circle and line polygon it moves from x 30
    // to 32, and for the polyline from y 20 to 23.
    return {{"polygon", setUp(polygon({20, 20}, 10, 4)), drawMode == 2 ? 26 : 20, drawMode == 2 ? 14 : 20},
            {"cross", setUp(cross({20, 20}, 20, 4)), drawMode == 2 ? 25 : 20, drawMode == 2 ? 23 : 20},
            {"polyline", setUp(polyline({Vector(5, 20), {35, 20}}, 4)), 20, drawMode == 2 ? 23 : 20},
            {"line circle", setUp(lineCircle({20, 20}, 10, 2)), drawMode == 2 ? 32 : 30, 20},
            {"line polygon", setUp(linePolygon({20, 20}, 10, 4, 2)), drawMode == 2 ? 32 : 30, 20}};
}

class LinesExecuteTest : public LineTest {
protected:
    // Counts host iterate calls. The change across one draw shows whether its bands went to the
    // host.
    int iterateCalls() { return host.faults().callCount(Sim::Call::IterateGeneric); }

    // Draws with abort triggered: CANCEL shows that abort was polled.
    PF_Err drawCancelled(Sim::World& world, Shape& shape) {
        // Abort is set before the draw and cleared after it, so later draws in the same test are
        // not cancelled. A CANCEL return is the only sign that abort was polled.
        host.faults().triggerAbort();
        const PF_Err err = draw(world, shape);
        host.faults().cancelAbort();
        return err;
    }
};

// The polygon, cross and polyline return at once; the line circle and line polygon still build the drawer and run
// its (empty) bands, so they poll abort.
TEST_F(LinesExecuteTest, DrawModeOutsideOneToThreeDrawsNothing) {
    // Modes 0, 4 and -1 are all outside 1 to 3.
    for (int mode : {0, 4, -1}) {
        for (NamedShape& c : everyDrawer(mode, 0.25)) {
            SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode);
            Sim::World world(40, 40, Sim::BitDepth::Eight);
            // Only these two drawers reach the abort poll with a bad mode. The others return no
            // error.
            const bool polls = c.name == "line circle" || c.name == "line polygon";
            EXPECT_EQ(drawCancelled(world, c.shape), polls ? PF_Interrupt_CANCEL : PF_Err_NONE);
            // Compared with a freshly made blank world, so any write at all fails the check.
            EXPECT_TRUE(TestSupport::samePixels(*Sim::World(40, 40, Sim::BitDepth::Eight).def(), *world.def()));
        }
    }
}

// On the calling thread: on the host's, thread 0 would poll abort before its band.
TEST_F(LinesExecuteTest, CancelShowsAfterTheShapeIsDrawn) {
    for (int mode : {1, 2, 3}) {
        for (NamedShape& c : everyDrawer(mode)) {
            SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode);
            Sim::World world(40, 40, Sim::BitDepth::Eight);
            // 1000 threads over 40 rows leaves fewer than five rows per thread, so by the
            // threshold of FiveRowsPerThreadGoToTheHost the bands run on the calling thread.
            Shape onCallingThread = with(c.shape, [](auto& p) { p.threadCount = 1000; });
            EXPECT_EQ(drawCancelled(world, onCallingThread), PF_Interrupt_CANCEL);
            // Full alpha at the shape's covered pixel shows the drawing finished before CANCEL
            // came back.
            EXPECT_EQ(world.at<PF_Pixel>(c.x, c.y).alpha, 255);
        }
    }
}

// After a draw, the block the shape holds carries the opacity in both its fill and stroke alphas,
// whatever the draw mode.
TEST_F(LinesExecuteTest, BothColourAlphasHoldTheOpacityAfterwards) {
    for (int mode : {1, 2, 3}) {
        for (NamedShape& c : everyDrawer(mode, 0.25)) {
            Sim::World world(40, 40, Sim::BitDepth::Sixteen);
            ASSERT_EQ(draw(world, c.shape), PF_Err_NONE);
            // This reads the block the draw wrote back into c.shape, not a fresh one.
            with(c.shape, [&](auto& p) {
                EXPECT_EQ(p.fillColor.alpha, 0.25f) << c.name << ", mode " << mode;
                EXPECT_EQ(p.strokeColor.alpha, 0.25f) << c.name << ", mode " << mode;
            });
        }
    }
}

TEST_F(LinesExecuteTest, LinePolygonWritesItsOutlineIntoTheBlock) {
    LinePolygon hexagon = linePolygon({20, 20}, 10, 6, 2);
    hexagon.params.visiblePolyline.resize(40);  // what an earlier call left
    Shape shape = hexagon;
    Sim::World world(40, 40, Sim::BitDepth::Eight);
    ASSERT_EQ(draw(world, shape), PF_Err_NONE);
    const LineDrawerParameters& p = std::get<LinePolygon>(shape).params;
    // Six sides give seven vertices, the seventh repeating the first to close the outline, and
    // seven segment lengths whose closing entry is 0.
    ASSERT_EQ(p.polygonVertices.size(), 7u);
    ASSERT_EQ(p.segmentLengths.size(), 7u);
    // The 40 entries left from before are cut to the outline's 7.
    ASSERT_EQ(p.visiblePolyline.size(), 7u);
    EXPECT_EQ(p.segmentLengths.back(), 0.0);
    // A regular hexagon's side equals its radius, 10.
    EXPECT_NEAR(p.segmentLengths[0], 10.0, 1e-12);
    EXPECT_NEAR(p.polygonVertices[6].x, p.polygonVertices[0].x, 1e-12);
    EXPECT_NEAR(p.polygonVertices[6].y, p.polygonVertices[0].y, 1e-12);
    // The closing entry of the visible polyline has zero length, direction (1, 0) and normal (0,
    // 1).
    EXPECT_EQ(p.visiblePolyline.back().length, 0.0);
    EXPECT_EQ(p.visiblePolyline.back().direction, Vector(1, 0));
    EXPECT_EQ(p.visiblePolyline.back().normal, Vector(0, 1));
}

// 4 rows with one thread run on the calling thread, 5 go to the host: each shape is 4 rows tall about y = 20 and
// 5 about y = 20.5.
TEST_F(LinesExecuteTest, FiveRowsPerThreadGoToTheHost) {
    // Each shape spans 4 rows about y = 20 and 5 rows about y = 20.5.
    const auto shapes = [](double y) {
        return std::vector<Shape>{polygon({20, y}, 1.5, 4), cross({20, y}, 3, 3), polyline({Vector(20, y)}, 3),
                                  lineCircle({20, y}, 0, 1), linePolygon({20, y}, 1, 4, 1)};
    };
    // Pairs of centre y and the number of host iterate calls expected: 0 for 4 rows, 1 for 5.
    for (const auto& [y, calls] : {std::make_pair(20.0, 0), std::make_pair(20.5, 1)}) {
        for (Shape& shape : shapes(y)) {
            Sim::World world(40, 40, Sim::BitDepth::Eight);
            const int before = iterateCalls();
            ASSERT_EQ(draw(world, shape), PF_Err_NONE);
            EXPECT_EQ(iterateCalls() - before, calls) << "shape " << shape.index() << " at y " << y;
            // Pixel (20, 20) is covered both ways, so the work is done wherever it runs.
            EXPECT_GT(world.at<PF_Pixel>(20, 20).alpha, 0) << "shape " << shape.index() << " at y " << y;
        }
    }
}

// Index 0 leaves opaque destinations; 1 blends them, normally, like any index outside 0..16.
TEST_F(LinesExecuteTest, BlendIndices) {
    // A background alpha of 0.4 makes blending differ from overwriting, so each index's effect
    // shows.
    Sim::World translucent(40, 40, Sim::BitDepth::Eight);
    translucent.fill({0.4, 0.2, 0.6, 0.9});
    for (int mode : {1, 2, 3}) {
        for (int index : {0, 1, 17, -1, static_cast<int>(Orvane::Blend::kMultiply)}) {
            for (NamedShape& c : everyDrawer(mode, 1.0, index)) {
                SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode << ", index " << index);
                // Index 17 is outside 0 to 16 and serves as the normal-blend reference.
                Shape normal = with(c.shape, [](auto& p) { p.blendIndex = 17; });
                Sim::World drawn = translucent;
                Sim::World normally = translucent;
                ASSERT_EQ(draw(drawn, c.shape), PF_Err_NONE);
                ASSERT_EQ(draw(normally, normal), PF_Err_NONE);
                // Every index but multiply matches normal here: on a destination that is not
                // opaque, index 0 blends too.
                EXPECT_EQ(TestSupport::samePixels(*normally.def(), *drawn.def()), index != Orvane::Blend::kMultiply);
                // Every index must still change the background.
                EXPECT_FALSE(TestSupport::samePixels(*translucent.def(), *drawn.def()));
            }
        }
    }
    // On an opaque float background, index 0 with fill and stroke leaves every pixel as it was.
    for (NamedShape& c : everyDrawer(3, 1.0, 0)) {
        Sim::World world(40, 40, Sim::BitDepth::Float);
        world.fill({1, 0.2, 0.6, 0.9});
        const Sim::World before = world;
        ASSERT_EQ(draw(world, c.shape), PF_Err_NONE);
        EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def())) << c.name;
    }
}

// A linear wipe across the shape. flipX with flipY turns the wipe box half around, (c0, c1, c2, c3) to
// (c2, c3, c0, c1): for a point-symmetric shape the picture turns half around with it, up to the rounding of the
// wipe's ramp (one step of alpha).
TEST_F(LinesExecuteTest, FlipXWithFlipYTurnsTheWipeHalfAround) {
    for (int mode : {1, 2, 3}) {
        for (const NamedShape& c : everyDrawer(mode)) {
            SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode);
            // A linear wipe at completion 0.4 and 60 degrees, drawn with both flips off or both
            // on.
            const auto drawn = [&](bool flip) {
                Shape shape = with(c.shape, [&](auto& p) {
                    p.wipe.type = 1;
                    p.wipe.completion = 0.4;
                    p.wipe.direction = 60;
                    p.flipX = p.flipY = flip;
                });
                // At 41 x 41, pixel (x, y) turns half around to (40 - x, 40 - y) about the shapes'
                // centre (20, 20).
                Sim::World world(41, 41, Sim::BitDepth::Eight);
                EXPECT_EQ(draw(world, shape), PF_Err_NONE);
                return world;
            };
            const Sim::World plain = drawn(false);
            const Sim::World turned = drawn(true);
            // The wipe is not symmetric, so flipping must change the picture.
            EXPECT_FALSE(TestSupport::samePixels(*plain.def(), *turned.def()));
            int largest = 0;
            for (int y = 0; y < 41; ++y) {
                for (int x = 0; x < 41; ++x) {
                    largest = std::max(
                        largest, std::abs(turned.at<PF_Pixel>(x, y).alpha - plain.at<PF_Pixel>(40 - x, 40 - y).alpha));
                }
            }
            // The largest alpha gap between a pixel and its half-turned partner is at most one
            // step.
            EXPECT_LE(largest, 1);
        }
    }
}

// Straight up from the centre lies in the gap of any cut shape whose gap is centred on vertex 0, however thin.
TEST_F(LinesExecuteTest, PolygonCompletionAboveFourNinesIsWhole) {
    // (20, 12) is 8 above the centre and inside the square of radius 10. At 0.9999 it falls in the
    // gap, while any completion above that draws whole. (20, 28) below is covered either way.
    for (const auto& [completion, alpha] : {std::make_pair(0.9999, 0), std::make_pair(0.99991, 255)}) {
        PolygonDrawerParameters p = polygon({20, 20}, 10, 4);
        p.completion = completion;
        p.sweepStart = 0.5;
        Shape shape = p;
        Sim::World world(40, 40, Sim::BitDepth::Eight);
        ASSERT_EQ(draw(world, shape), PF_Err_NONE);
        EXPECT_EQ(world.at<PF_Pixel>(20, 12).alpha, alpha) << completion;
        EXPECT_EQ(world.at<PF_Pixel>(20, 28).alpha, 255) << completion;
    }
}

TEST_F(LinesExecuteTest, PolygonBoundIsTheMiterCappedByTheCutOff) {
    Sim::World world(300, 300, Sim::BitDepth::Eight);
    PolygonDrawerParameters pentagon = polygon({150, 150}, 100, 5);
    pentagon.drawMode = 2;
    pentagon.strokeWidth = 10;
    // 100 + 10 / sin 54 degrees, about 112.36.
    EXPECT_EQ(areaOf<Drawer::PolygonStrokeDrawer>(world, pentagon), Area(37, 37, 263, 263));
    pentagon.starDepth = 0.5;  // about 130.01
    EXPECT_EQ(areaOf<Drawer::PolygonStrokeDrawer>(world, pentagon), Area(19, 19, 281, 281));
    pentagon.starDepth = 1;  // the cut-off, 100 + 10 x 10
    // The cut-off bound of 200 runs past the 300 x 300 world and is clipped to it.
    EXPECT_EQ(areaOf<Drawer::PolygonStrokeDrawer>(world, pentagon), Area(0, 0, 300, 300));
    pentagon.drawMode = 1;  // the outline, whatever the stroke
    // The fill area ignores the stroke width of 10.
    EXPECT_EQ(areaOf<Drawer::PolygonFillDrawer>(world, pentagon), Area(49, 49, 251, 251));
}

TEST_F(LinesExecuteTest, CrossAreaGrowsByTheThicknessUnlessButt) {
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    // The existing note's numbers come from length 20 and thickness 6: half-length 10 and
    // half-thickness 3.
    CrossDrawerParameters p = cross({50, 50}, 20, 6);  // L 10, N 3
    p.capStyle = 1;
    // Cap style 1 keeps the bound to the arm length, ending at 39 and 61 about 50. Styles 2 and 0
    // add the half-thickness 3.
    EXPECT_EQ(areaOf<Drawer::CrossFillDrawer>(world, p), Area(39, 39, 61, 61));
    p.capStyle = 2;
    EXPECT_EQ(areaOf<Drawer::CrossFillDrawer>(world, p), Area(36, 36, 64, 64));
    p.capStyle = 0;
    EXPECT_EQ(areaOf<Drawer::CrossFillDrawer>(world, p), Area(36, 36, 64, 64));
    p.drawMode = 2;
    p.strokeWidth = 2;
    // The stroke of 2 adds 2 more each side.
    EXPECT_EQ(areaOf<Drawer::CrossStrokeDrawer>(world, p), Area(34, 34, 66, 66));
    p.angle = kPi / 4;  // the square turned: its corners (10 + 3 + 2) sqrt 2 from the centre
    // 15 x sqrt 2 is about 21.21, so the bound runs from about 28.79 to 71.21, widened to 28 and
    // 72.
    EXPECT_EQ(areaOf<Drawer::CrossStrokeDrawer>(world, p), Area(28, 28, 72, 72));
}

TEST_F(LinesExecuteTest, LineAreas) {
    Sim::World world(100, 100, Sim::BitDepth::Eight);
    Polyline bar = polyline({Vector(20, 50), {80, 50}}, 4);
    // Half width 2 and half a pixel about x 20 to 80 and y 50 give 17.5 and 82.5, and 47.5 and
    // 52.5, widened to 17, 83, 47 and 53.
    EXPECT_EQ(areaOf<Drawer::LineFillDrawer>(world, bar.params), Area(17, 47, 83, 53));
    bar.params.drawMode = 2;
    bar.params.strokeWidth = 3;
    EXPECT_EQ(areaOf<Drawer::LineStrokeDrawer>(world, bar.params), Area(14, 44, 86, 56));
    bar.params.pointCount = 0;
    // With no points the area is empty.
    EXPECT_TRUE(areaOf<Drawer::LineStrokeDrawer>(world, bar.params).isEmpty());

    LineCircle circle = lineCircle({50, 50}, 20, 4);  // half side 20 + 2 + 1.5
    // 50 - 23.5 = 26.5 and 50 + 23.5 = 73.5, widened to 26 and 74.
    EXPECT_EQ(areaOf<Drawer::LineCircleDrawer>(world, circle.params), Area(26, 26, 74, 74));
    circle.params.drawMode = 3;
    circle.params.strokeWidth = 3;
    EXPECT_EQ(areaOf<Drawer::LineCircleDrawer>(world, circle.params), Area(23, 23, 77, 77));

    // The visible points grown by the half width and half a pixel.
    LinePolygon diamondOutline = linePolygon({50, 50}, 20, 4, 4);
    EXPECT_EQ(areaOf<Drawer::LinePolygonDrawer>(world, diamondOutline.params), Area(27, 27, 73, 73));
    diamondOutline.params.length = 0.25;  // the first side, from the top to the right-hand vertex
    // Top (50, 30) to right vertex (70, 50), grown by 2.5: x 47.5 to 72.5 and y 27.5 to 52.5,
    // widened to 47, 27, 73 and 53.
    EXPECT_EQ(areaOf<Drawer::LinePolygonDrawer>(world, diamondOutline.params), Area(47, 27, 73, 53));
    diamondOutline.params.alignment = -0.5;
    // At alignment -0.5 the area is empty.
    EXPECT_TRUE(areaOf<Drawer::LinePolygonDrawer>(world, diamondOutline.params).isEmpty());
}

// Geometry no pixel can be computed from draws nothing in any mode, and the abort poll still runs.
TEST_F(LinesExecuteTest, BadGeometryDrawsNothing) {
    // Each builder starts from a drawable shape and changes only the bad value.
    const auto polygonWith = [](auto change) { return with(polygon({20, 20}, 10, 5), change); };
    const auto crossWith = [](auto change) { return with(cross({20, 20}, 20, 4), change); };
    const auto polylineWith = [](auto change) { return with(polyline({Vector(5, 20), {35, 20}}, 4), change); };
    const auto circleWith = [](auto change) { return with(lineCircle({20, 20}, 10, 2), change); };
    const auto outlineWith = [](auto change) { return with(linePolygon({20, 20}, 10, 5, 2), change); };
    struct Case {
        std::string name;
        Shape shape;
        bool strokeOnly = false;  // the fill ignores the stroke width
    };
    const std::vector<Case> cases = {
        {"polygon of 2 vertices", polygonWith([](auto& p) { p.vertexCount = 2; })},
        {"polygon of 0 vertices", polygonWith([](auto& p) { p.vertexCount = 0; })},
        {"polygon of -5 vertices", polygonWith([](auto& p) { p.vertexCount = -5; })},
        {"polygon of a billion vertices", polygonWith([](auto& p) { p.vertexCount = 1000000000; })},
        {"polygon centre NaN", polygonWith([](auto& p) { p.center.x = kNaN; })},
        {"polygon size infinite", polygonWith([](auto& p) { p.size = kInf; })},
        {"polygon size beyond 1e100", polygonWith([](auto& p) { p.size = 1e300; })},
        {"polygon start angle NaN", polygonWith([](auto& p) { p.startAngle = kNaN; })},
        {"polygon star depth NaN", polygonWith([](auto& p) { p.starDepth = kNaN; })},
        {"polygon stroke NaN", polygonWith([](auto& p) { p.strokeWidth = kNaN; }), true},
        {"cross centre infinite", crossWith([](auto& p) { p.center.y = -kInf; })},
        {"cross angle NaN", crossWith([](auto& p) { p.angle = kNaN; })},
        {"cross length NaN", crossWith([](auto& p) { p.length = kNaN; })},
        {"cross length beyond 1e100", crossWith([](auto& p) { p.length = 1e300; })},
        {"cross stroke infinite", crossWith([](auto& p) { p.strokeWidth = kInf; }), true},
        {"polyline of no points", polylineWith([](auto& p) { p.pointCount = 0; })},
        {"polyline of -3 points", polylineWith([](auto& p) { p.pointCount = -3; })},
        {"polyline point NaN", polylineWith([](auto& p) { p.points[1].x = kNaN; })},
        {"polyline width infinite", polylineWith([](auto& p) { p.width = kInf; })},
        {"polyline point beyond 1e100", polylineWith([](auto& p) { p.points[0].x = -1e300; })},
        {"line circle radius NaN", circleWith([](auto& p) { p.radius = kNaN; })},
        {"line circle start angle infinite", circleWith([](auto& p) { p.startAngle = kInf; })},
        {"line circle length NaN", circleWith([](auto& p) { p.length = kNaN; })},
        {"line circle radius beyond 1e100", circleWith([](auto& p) { p.radius = 1e300; })},
        {"line polygon of 2 sides", outlineWith([](auto& p) { p.sides = 2; })},
        {"line polygon of 0 sides", outlineWith([](auto& p) { p.sides = 0; })},
        {"line polygon of -1 sides", outlineWith([](auto& p) { p.sides = -1; })},
        {"line polygon of 2^31 - 1 sides", outlineWith([](auto& p) { p.sides = std::numeric_limits<int>::max(); })},
        {"line polygon radius NaN", outlineWith([](auto& p) { p.radius = kNaN; })},
        {"line polygon radius beyond 1e100", outlineWith([](auto& p) { p.radius = 1e300; })},
        {"line polygon width beyond 1e100", outlineWith([](auto& p) { p.width = 1e300; })},
        {"line polygon alignment infinite", outlineWith([](auto& p) { p.alignment = kInf; })},
    };
    // The worlds here are float.
    const Sim::World blank(40, 40, Sim::BitDepth::Float);
    for (const Case& c : cases) {
        for (int mode : {1, 2, 3}) {
            // The stroke-only cases are skipped in mode 1, where the fill draws without the stroke
            // width.
            if (c.strokeOnly && mode == 1) continue;
            SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode);
            Shape call = with(c.shape, [&](auto& p) {
                p.drawMode = mode;
                // A finite stroke width is reset to 1, so only the case's bad value is under test.
                // NaN and infinite widths are kept.
                if (std::isfinite(p.strokeWidth)) p.strokeWidth = 1;
            });
            Sim::World world = blank;
            // CANCEL shows the abort poll still ran although nothing was drawn.
            EXPECT_EQ(drawCancelled(world, call), PF_Interrupt_CANCEL);
            EXPECT_TRUE(TestSupport::samePixels(*blank.def(), *world.def()));
        }
    }
}

// Huge geometry up to 1e100 is clipped to the world: no out-of-range conversion, no write outside it.
TEST_F(LinesExecuteTest, HugeShapesCoverTheWorld) {
    // The expected world is every pixel opaque white.
    Sim::World expected(16, 12, Sim::BitDepth::Eight);
    expected.fill({1, 1, 1, 1});
    // Each shape reaches about 1e90 beyond the 16 x 12 world, including the line polygon through
    // its width on a radius of 1e-3.
    for (Shape shape : {Shape(polygon({8, 6}, 1e90, 6)), Shape(cross({8, 6}, 1e90, 1e90)),
                        Shape(polyline({Vector(-1e90, 6), {1e90, 6}}, 1e90)), Shape(lineCircle({8, 6}, 0, 1e90)),
                        Shape(linePolygon({8, 6}, 1e-3, 5, 1e90))}) {
        Sim::World world(16, 12, Sim::BitDepth::Eight);
        EXPECT_EQ(draw(world, shape), PF_Err_NONE);
        EXPECT_TRUE(TestSupport::samePixels(*expected.def(), *world.def())) << "shape " << shape.index();
        // paddingIntact checks the world's padding, outside its pixels, was not written.
        EXPECT_TRUE(world.paddingIntact());
    }
}

// Only the first five points count, however many the block claims.
TEST_F(LinesExecuteTest, PointCountAboveFiveReadsFivePoints) {
    Polyline five = polyline({Vector(5, 5), {35, 5}, {35, 35}, {5, 35}, {5, 20}}, 2);
    // The same five points with a claimed count of 1000 must draw exactly like the exact count.
    Shape claimed = with(five, [](auto& p) { p.pointCount = 1000; });
    Shape exact = five;
    Sim::World a(40, 40, Sim::BitDepth::Sixteen);
    Sim::World b(40, 40, Sim::BitDepth::Sixteen);
    ASSERT_EQ(draw(a, claimed), PF_Err_NONE);
    ASSERT_EQ(draw(b, exact), PF_Err_NONE);
    EXPECT_TRUE(TestSupport::samePixels(*b.def(), *a.def()));
}

}  // namespace
