// Exact pixels of the rectangle, quadrangle and triangle leaves at every depth, drawn onto a transparent world
// where the shape pixel is written as it is.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "polygon_fixture.h"
#include "support/golden_pixels.h"

namespace {

using namespace GoldenPixels;
using namespace PolygonTesting;

// A quarter turn in radians.
constexpr double kQuarterTurn = 1.5707963267948966;

// One pixel position and the value expected there at every depth.
struct Probe {
    int x, y;
    Expected expected;
};

using Shape = std::variant<RectangleDrawerParameters, QuadrangleDrawerParameters, TriangleDrawerParameters>;

// A named shape and the pixels to check after drawing it.
struct GoldenCase {
    std::string name;
    Shape shape;
    std::vector<Probe> probes;
};

template <typename P>
P overBlackStroke(P p) {
    p.drawMode = 3;
    p.strokeWidth = 2;
    p.opacity = 0.5;
    p.strokeColor = Orvane::Color<float>(1, 0, 0, 0);
    return p;
}

std::vector<GoldenCase> rectangleCases() {
    const RectangleDrawerParameters box = rectangle({20, 20}, {10, 6});  // sides at x 15, 25 and y 17, 23
    return {
        {"RectangleFillSidesAndCorners", box,
         {{20, 20, kFull}, {15, 20, kHalf}, {25, 20, kHalf}, {20, 17, kHalf}, {20, 23, kHalf}, {15, 17, kQuarter},
          {14, 20, kUntouched}, {20, 24, kUntouched}}},
        {"RectangleThinnerThanAPixelIsFainter", rectangle({20, 20}, {0.4, 10}),
         {{20, 20, {false, 71, 255, 9175, 32768, 0.28f, 1.0f}},
          {20, 15, {false, 35, 255, 4587, 32768, 0.14f, 1.0f}},
          {21, 20, kUntouched}}},
        {"RectangleTurnedAQuarterSwapsWidthAndHeight", rectangle({20, 20}, {10, 6}, kQuarterTurn),
         {{20, 15, kHalf}, {20, 25, kHalf}, {17, 20, kHalf}, {20, 14, kUntouched}, {15, 20, kUntouched}}},
        // The tips of a square turned by 45 degrees, where each row's covered span ends.
        {"RectangleTurnedByHalfAQuarterTips", rectangle({20, 20}, {10, 10}, 0.7853981633974483),
         {{27, 20, {false, 77, 255, 9921, 32768, 0.30277785658836365f, 1.0f}},
          {20, 27, {false, 77, 255, 9921, 32768, 0.30277785658836365f, 1.0f}},
          {26, 21, {false, 140, 255, 18030, 32768, 0.5502525568008423f, 1.0f}},
          {28, 20, kUntouched}}},
        {"RectangleStrokeBandOutsideTheSides", with(box, [](auto& p) { p.drawMode = 2, p.strokeWidth = 2; }),
         {{14, 20, kFull}, {15, 20, kHalf}, {13, 20, kHalf}, {13, 15, kQuarter}, {16, 20, kUntouched},
          {20, 20, kUntouched}, {12, 20, kUntouched}}},
        {"RectangleStrokeThinnerThanAPixelIsFainter",
         with(box, [](auto& p) { p.drawMode = 2, p.strokeWidth = 0.5; }),
         {{15, 20, kQuarter}, {14, 20, kUntouched}}},
        {"RectangleFillOverStroke", overBlackStroke(box),
         {{20, 20, kHalfOpacityFill}, {15, 20, kHalfOpacityEdge}, {14, 20, kHalfOpacityStroke}}},
    };
}

std::vector<GoldenCase> quadrangleCases() {
    const Expected cornerRamp{false, 67, 255, 8648, 32768, 0.2639320225002102f, 1.0f};  // 2 - sqrt(5) + 0.5
    const Expected thinStroke{false, 91, 255, 11796, 32768, 0.36f, 1.0f};                // 0.6 x 0.6
    return {
        {"SquareFillEdgesAndCorners", square(),
         {{15, 15, kFull}, {11, 15, kFull}, {10, 15, kHalf}, {20, 15, kHalf}, {15, 10, kHalf}, {15, 20, kHalf},
          {10, 10, kHalf}, {9, 15, kUntouched}, {9, 9, kUntouched}}},
        {"BowTieFillsTheTwoTrianglesAtTheCrossing", quadrangle({Vector(10, 10), {20, 20}, {20, 10}, {10, 20}}),
         {{12, 15, kFull}, {18, 15, kFull}, {15, 12, kUntouched}, {15, 18, kUntouched}}},
        {"ConcaveQuadrangleLeavesItsNotch", quadrangle({Vector(10, 10), {30, 10}, {30, 30}, {20, 18}}),
         {{25, 15, kFull}, {20, 19, kUntouched}}},
        {"ZeroLengthEdgeTakesNoPart", quadrangle({Vector(10, 10), {20, 10}, {20, 10}, {10, 20}}),
         {{12, 12, kFull}, {10, 15, kHalf}, {19, 19, kUntouched}, {9, 15, kUntouched}}},
        {"SquareStrokeWithRoundOuterCorners", with(square(), [](auto& p) { p.drawMode = 2, p.strokeWidth = 2; }),
         {{9, 15, kFull}, {10, 15, kHalf}, {8, 15, kHalf}, {9, 9, kFull}, {8, 9, cornerRamp}, {8, 8, kUntouched},
          {11, 15, kUntouched}}},
        // The outer edge of a wide stroke, 5.25 px out: 0.25 of the stroke.
        {"WideStrokeOuterEdge",
         with(quadrangle({Vector(10.25, 10), {20, 10}, {20, 20}, {10.25, 20}}),
              [](auto& p) { p.drawMode = 2, p.strokeWidth = 5; }),
         {{5, 15, kQuarter}, {4, 15, kUntouched}, {6, 15, kFull}}},
        {"StrokeNarrowerThanAPixel",
         with(quadrangle({Vector(10.1, 10), {20, 10}, {20, 20}, {10.1, 20}}),
              [](auto& p) { p.drawMode = 2, p.strokeWidth = 0.2; }),
         {{10, 15, thinStroke}, {11, 15, kUntouched}}},
        {"SquareFillOverStroke", overBlackStroke(square()),
         {{15, 15, kHalfOpacityFill}, {11, 15, kHalfOpacityFill}, {10, 15, kHalfOpacityEdge},
          {9, 15, kHalfOpacityStroke}}},
    };
}

std::vector<GoldenCase> triangleCases() {
    // The triangle (0, 0), (10, 0), (0, 10) moved by (5, 5), so that pixels left of it exist.
    const TriangleDrawerParameters corner = triangle({Vector(5, 5), {15, 5}, {5, 15}});
    return {
        {"TriangleFillEdgesAndCorner", corner,
         {{6, 6, kFull}, {5, 5, kQuarter}, {10, 5, kHalf}, {5, 10, kHalf}, {4, 5, kUntouched}, {11, 11, kUntouched}}},
        {"TriangleStrokeBandOutsideTheEdges", with(corner, [](auto& p) { p.drawMode = 2, p.strokeWidth = 1.2; }),
         {{5, 10, kHalf}, {4, 10, {false, 178, 255, 22937, 32768, 0.7f, 1.0f}}, {3, 10, kUntouched},
          {6, 10, kUntouched}}},
        {"TriangleStrokeThinnerThanAPixelIsFainter",
         with(triangle({Vector(5.3, 5), {15.3, 5}, {5.3, 15}}), [](auto& p) { p.drawMode = 2, p.strokeWidth = 0.5; }),
         {{5, 10, {false, 71, 255, 9175, 32768, 0.28f, 1.0f}}}},
        {"TriangleStrokeOfWidthZeroDrawsNothing", with(corner, [](auto& p) { p.drawMode = 2, p.strokeWidth = 0; }),
         {{5, 10, kUntouched}, {4, 10, kUntouched}, {5, 5, kUntouched}}},
        {"TriangleFillOverStroke", overBlackStroke(corner),
         {{8, 8, kHalfOpacityFill}, {5, 10, kHalfOpacityEdge}, {4, 10, kHalfOpacityStroke}}},
    };
}

class PolygonGoldenTest : public PolygonTest {
protected:
    // Draws a case on a 40 by 40 transparent world at the pixel type's depth, then checks each
    // probe.
    template <typename Pixel>
    void check(const GoldenCase& c) {
        SCOPED_TRACE(c.name);
        Sim::World world(40, 40, DrawerTesting::depthOf<Pixel>());
        // The shape is copied because draw takes its parameters by non-const reference and writes
        // back into them.
        Shape shape = c.shape;
        EXPECT_EQ(std::visit([&](auto& params) { return draw(world, params); }, shape), PF_Err_NONE);
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(testing::Message() << "pixel (" << probe.x << ", " << probe.y << ")");
            expectPixel(world.at<Pixel>(probe.x, probe.y), probe.expected);
        }
    }

    // Each case runs at 8-bit, 16-bit and float depth.
    void checkAllDepths(const std::vector<GoldenCase>& cases) {
        for (const GoldenCase& c : cases) {
            check<PF_Pixel>(c);
            check<PF_Pixel16>(c);
            check<PF_PixelFloat>(c);
        }
    }
};

TEST_F(PolygonGoldenTest, Rectangles) { checkAllDepths(rectangleCases()); }

TEST_F(PolygonGoldenTest, Quadrangles) { checkAllDepths(quadrangleCases()); }

TEST_F(PolygonGoldenTest, Triangles) { checkAllDepths(triangleCases()); }

}  // namespace
