// The geometry the polygon and line polygon drawers prepare before any pixel: where a sector's cut lines cross the
// outline, and the visible stretch of a line polygon's outline.
#include <gtest/gtest.h>

#include <cmath>

#include "Drawer/LinePolygonPoints.h"
#include "Drawer/PolygonWipingStrokeDrawer.h"
#include "lines_fixture.h"

namespace {

using namespace LineTesting;

// The wiping stroke leaf with its cut lines in view.
class CutLines : public Drawer::PolygonWipingStrokeDrawer {
public:
    using PolygonWipingStrokeDrawer::PolygonWipingStrokeDrawer;
    const CutLine& cut(int j) const { return cuts[j]; }
};

class PolygonCutLineTest : public LineTest {
protected:
    // A shape of radius 100 whose gap of (1 - completion) turns is centred on vertex 0 unless said otherwise.
    CutLines cutLines(int vertexCount, double completion, double starDepth = 0, double sweepStart = 0.5) {
        params = polygon({150, 150}, 100, vertexCount);
        params.drawMode = 2;
        params.strokeWidth = 4;
        params.completion = completion;
        params.sweepStart = sweepStart;
        params.starDepth = starDepth;
        return CutLines(inData(), *suites, Orvane::Bpc::Bits8, nullptr, world.def(), &params);
    }

    Sim::World world{300, 300, Sim::BitDepth::Eight};
    PolygonDrawerParameters params;
};

TEST_F(PolygonCutLineTest, PentagonCutThroughASidesMiddleAndThroughAVertex) {
    const double cos36 = std::cos(kPi / 5);
    const CutLines middles = cutLines(5, 0.8);  // cut lines 36 degrees either side of vertex 0
    for (int j : {0, 1}) {
        EXPECT_NEAR(middles.cut(j).outerDistance, 100 * cos36, 1e-9);  // about 80.90
        EXPECT_NEAR(middles.cut(j).outerStrokeDistance, (100 + 4 / cos36) * cos36, 1e-9);
        EXPECT_NEAR(middles.cut(j).slope, 0.0, 1e-12);
        EXPECT_EQ(middles.cut(j).holeDistance, 0.0);
    }
    const CutLines vertices = cutLines(5, 0.6);  // through vertices 1 and 4
    for (int j : {0, 1}) EXPECT_NEAR(vertices.cut(j).outerDistance, 100.0, 1e-9);
}

// The start ray through vertex 0 runs along the edge lines of a full star, which never cross it: the vertex's own
// distance stands in.
TEST_F(PolygonCutLineTest, FullStarCutThroughAVertexUsesTheVertexDistance) {
    for (int n : {4, 5}) {
        const CutLines star = cutLines(n, 0.5, 1.0, 0.0);
        EXPECT_EQ(star.cut(0).outerDistance, 100.0) << n;
        EXPECT_EQ(star.cut(0).outerStrokeDistance, 104.0) << n;
        EXPECT_EQ(star.cut(0).holeStrokeDistance, 0.0) << n;
        EXPECT_TRUE(std::isfinite(star.cut(0).slope)) << n;
    }
}

class PolygonPointsTest : public LineTest {
protected:
    // A square outline of side 10 sqrt 2 about (20, 20), vertex 0 at the top: perimeter 40 sqrt 2.
    std::vector<LineDrawerParameters::Point> stretch(double length, double alignment) {
        LineDrawerParameters p = linePolygon({20, 20}, 10, 4, 2).params;
        p.length = length;
        p.alignment = alignment;
        Drawer::generatePolygonPoints(inData(), p.center, p);
        return p.visiblePolyline;
    }
};

void expectAt(const LineDrawerParameters::Point& point, Vector at) {
    EXPECT_NEAR(point.position.x, at.x, 1e-9);
    EXPECT_NEAR(point.position.y, at.y, 1e-9);
}

TEST_F(PolygonPointsTest, StretchesAlongTheOutline) {
    const auto whole = stretch(1, 0);
    ASSERT_EQ(whole.size(), 5u);
    expectAt(whole[0], {20, 10});
    expectAt(whole[1], {30, 20});
    expectAt(whole[4], {20, 10});
    EXPECT_NEAR(whole[0].length, 10 * std::sqrt(2.0), 1e-9);

    // Half the perimeter from an eighth along it: from the middle of side 0 to the middle of side 2.
    const auto half = stretch(0.5, 0.25);
    ASSERT_EQ(half.size(), 4u);
    expectAt(half[0], {25, 15});
    expectAt(half[1], {30, 20});
    expectAt(half[2], {20, 30});
    expectAt(half[3], {15, 25});

    const auto start = stretch(0.3, -0.2);  // the first 0.1 of it
    ASSERT_EQ(start.size(), 2u);
    expectAt(start[0], {20, 10});
    expectAt(start[1], {24, 14});

    const auto end = stretch(0.7, 1.5);  // the last 0.2 of it
    ASSERT_EQ(end.size(), 2u);
    expectAt(end[0], {12, 18});
    expectAt(end[1], {20, 10});

    EXPECT_TRUE(stretch(0.3, -0.5).empty());
}

TEST_F(PolygonPointsTest, AStretchOfLengthZeroIsTwoCoincidentPoints) {
    const auto dot = stretch(0, 0.125);
    ASSERT_EQ(dot.size(), 2u);
    expectAt(dot[0], {25, 15});
    expectAt(dot[1], {25, 15});
    EXPECT_EQ(dot[0].direction, Vector(1, 0));
    EXPECT_EQ(dot[0].normal, Vector(0, 1));
}

}  // namespace
