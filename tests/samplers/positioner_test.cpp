// Outline positioners: the documented points, the outline walked continuously in
// the direction of the returned angle, wrapping, offsets and degenerate outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "Positioner/PolygonPositioner.h"
#include "Positioner/RectanglePositioner.h"
#include "sim/command_scope.h"
#include "support/sim_support.h"
#include "support/test_numbers.h"

namespace {

using Common::OutlinePosition;
using Common::PolygonPositioner;
using Common::RectanglePositioner;

using TestSupport::kPi;
using TestSupport::kNaN;

// One sample of an outline: the parameter and the x, y and angle expected there.
struct Expected {
    double parameter;
    double x, y, angle;
};

// Checks each component separately so a failure names the parameter. A tolerance of 0 requires
// exact equality.
void expectAt(const std::function<OutlinePosition(double)>& outline, const Expected& e, double tolerance) {
    const OutlinePosition p = outline(e.parameter);
    EXPECT_NEAR(p.x, e.x, tolerance) << "at " << e.parameter;
    EXPECT_NEAR(p.y, e.y, tolerance) << "at " << e.parameter;
    EXPECT_NEAR(p.angle, e.angle, tolerance) << "at " << e.parameter;
}

// Walks the whole outline in small steps: each step moves about as far as its share
// of the perimeter, in the direction of the angle, and never leaves the outline.
// Sharp corners fall on step ends (at sixths and fifths of the way round).
void expectContinuousWalk(const std::function<OutlinePosition(double)>& outline, double perimeter,
                          const std::function<double(double, double)>& distanceToOutline) {
    // With 6000 steps and corners at sixths and fifths of the perimeter, 6000 / 6 = 1000 and 6000
    // / 5 = 1200 put every corner exactly on a step end.
    constexpr int kSteps = 6000;
    const double step = perimeter / kSteps;
    OutlinePosition previous = outline(0);
    for (int i = 1; i <= kSteps; ++i) {
        const OutlinePosition p = outline(static_cast<double>(i) / kSteps);
        EXPECT_NEAR(distanceToOutline(p.x, p.y), 0.0, 1e-9) << "step " << i;
        const double dx = p.x - previous.x, dy = p.y - previous.y;
        const double moved = std::hypot(dx, dy);
        // A chord is never longer than the path it cuts across, so each step may move at most its
        // share of the perimeter. The 0.9 lower bound leaves room for chords across rounded
        // corners.
        EXPECT_LE(moved, step * (1 + 1e-9)) << "step " << i;
        EXPECT_GE(moved, step * 0.9) << "step " << i;
        // The travel of the step lies between the directions at its two ends.
        const double along = (dx * std::cos(previous.angle) + dy * std::sin(previous.angle)) / moved;
        EXPECT_GT(along, 0.99) << "step " << i;
        previous = p;
    }
}

// The polygon positioner takes the PF_InData of a command scope, although
// DegenerateInputGivesTheStartPoint shows it also works with none.
class PolygonPositionerTest : public TestSupport::HostTest {
protected:
    Sim::CommandScope scope{host};
};

// Parameter 0 is the vertex (1, 0), and the angle is the outward normal of the edge starting there
// (pi/4). Parameters wrap: 1 acts as 0, and -0.25 as 0.75, the vertex (0, -1) with normal 7pi/4.
// At 0.6 the point is 0.4 of the way along the third edge, from (-1, 0) to (0, -1): (-0.6, -0.4).
TEST_F(PolygonPositionerTest, SquareOfRadiusOne) {
    const PolygonPositioner square(scope.inData(), 4, 1, 0);
    for (const Expected& e : {Expected{0, 1, 0, kPi / 4}, Expected{0.125, 0.5, 0.5, kPi / 4},
                              Expected{1, 1, 0, kPi / 4}, Expected{-0.25, 0, -1, 7 * kPi / 4},
                              Expected{0.25, 0, 1, 3 * kPi / 4}, Expected{0.6, -0.6, -0.4, 5 * kPi / 4}}) {
        expectAt(square, e, 1e-15);
    }
}

// The offset is added to the parameter: turned(t) equals plain(t + 0.5) to within 1e-12.
TEST_F(PolygonPositionerTest, OffsetTurnsEveryCopyAlong) {
    const PolygonPositioner plain(scope.inData(), 6, 10, 0);
    const PolygonPositioner turned(scope.inData(), 6, 10, 0.5);
    for (double t : {0.0, 0.1, 0.37, 0.8}) {
        const OutlinePosition a = turned(t), b = plain(t + 0.5);
        EXPECT_NEAR(a.x, b.x, 1e-12);
        EXPECT_NEAR(a.y, b.y, 1e-12);
        EXPECT_NEAR(a.angle, b.angle, 1e-12);
    }
}

TEST_F(PolygonPositionerTest, WalksTheEdgesFacingOutwards) {
    const int sides = 5;
    const double radius = 20;
    // For radius 20 each edge is 2 * 20 * sin 36 deg = 23.51, so the perimeter is about 117.6.
    const double edge = 2 * radius * std::sin(kPi / sides);
    const PolygonPositioner pentagon(scope.inData(), sides, radius, 0);
    // Each edge lies at the apothem from the centre along the angle it reports.
    auto apothemGap = [&](double parameter) {
        const OutlinePosition p = pentagon(parameter);
        return p.x * std::cos(p.angle) + p.y * std::sin(p.angle) - radius * std::cos(kPi / sides);
    };
    for (int i = 0; i < 500; ++i) {
        // Sampling 500 times with a shift of 0.0005 keeps every sample off the vertices, which sit
        // at multiples of 100 / 500. At a vertex the reported normal belongs to the next edge.
        EXPECT_NEAR(apothemGap(i / 500.0 + 0.0005), 0.0, 1e-12);
    }
    // The outward normal turned a quarter clockwise is the direction of travel.
    auto travel = [&](double parameter) {
        OutlinePosition p = pentagon(parameter);
        p.angle += kPi / 2;
        return p;
    };
    // The distance check always returns 0 here because the apothem check above already placed
    // every point on its edge.
    expectContinuousWalk(travel, sides * edge, [&](double, double) { return 0.0; });
}

TEST_F(PolygonPositionerTest, DegenerateInputGivesTheStartPoint) {
    // Zero or negative sides give (radius, 0) at angle 0. The offset 0.25 and the parameter 0.3
    // have no effect.
    for (int sides : {0, -3}) {
        const PolygonPositioner none(scope.inData(), sides, 7, 0.25);
        expectAt(none, {0.3, 7, 0, 0}, 0);
    }
    const PolygonPositioner triangle(scope.inData(), 3, 7, 0);
    // NaN and infinite parameters both fall back to the first vertex and the normal of the first
    // edge.
    for (double parameter : {kNaN, std::numeric_limits<double>::infinity()}) {
        expectAt(triangle, {parameter, 7, 0, kPi / 3}, 0);
    }
    // Without a host the results match the square of radius one exactly, so the host only takes
    // part when one is given.
    const PolygonPositioner withoutHost(nullptr, 4, 1, 0);
    expectAt(withoutHost, {0.125, 0.5, 0.5, kPi / 4}, 1e-15);
}

// Distance from (x, y) to the outline of a w x h rectangle with corner radius r.
double roundedRectangleGap(double x, double y, double w, double h, double r) {
    const double qx = std::fabs(x) - (w / 2 - r), qy = std::fabs(y) - (h / 2 - r);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

TEST(RectanglePositionerTest, SharpRectangle) {
    // The path starts at the bottom-left corner and runs along the bottom toward +x. The angle
    // here is the direction of travel, not a normal. On the perimeter of 600, 0.25 lands 150 along
    // the bottom at x = 50, and 1/3 lands on the corner (100, -50), which turns the angle to pi/2.
    const RectanglePositioner rectangle(200, 100, 0, 0);
    for (const Expected& e : {Expected{0, -100, -50, 0}, Expected{0.5, 100, 50, kPi}, Expected{0.25, 50, -50, 0},
                              Expected{1.0 / 3, 100, -50, kPi / 2}, Expected{0.75, -50, 50, kPi},
                              Expected{-1.0 / 6, -100, 50, 3 * kPi / 2}, Expected{-0.125, -100, 25, 3 * kPi / 2}}) {
        expectAt(rectangle, e, 0);
    }
    expectContinuousWalk(rectangle, 600, [](double x, double y) { return roundedRectangleGap(x, y, 200, 100, 0); });
}

TEST(RectanglePositionerTest, RoundedCornersAreWalkedByArcLength) {
    const double r = 20;
    // q is half of a quarter-circle arc. Each run goes from the middle of one corner arc to the
    // middle of the next. For r = 20, A = 200 - 40 + 2q = 191.4 and B = 91.4, so P = 565.7.
    const double q = kPi * r / 4;
    const double A = 200 + 2 * (q - r), B = 100 + 2 * (q - r), P = 2 * (A + B);
    const RectanglePositioner rounded(200, 100, r, 0);
    const double s = std::sqrt(0.5);
    // Parameter 0 is the middle of the bottom-left arc, heading -pi/4. Half an arc back from the
    // middle of the top-left arc (2A + B - q/2) the heading is pi + pi/8.
    for (const Expected& e : {Expected{0, -80 - r * s, -30 - r * s, -kPi / 4},
                              Expected{q / P, -80, -50, 0},
                              Expected{(A - q) / P, 80, -50, 0},
                              Expected{A / P, 80 + r * s, -30 - r * s, kPi / 4},
                              Expected{(A + q) / P, 100, -30, kPi / 2},
                              Expected{(A + B / 2) / P, 100, 0, kPi / 2},
                              Expected{(2 * A + B - q / 2) / P, -80 - r * std::sin(kPi / 8),
                                       30 + r * std::cos(kPi / 8), kPi + kPi / 8}}) {
        expectAt(rounded, e, 1e-12);
    }
    expectContinuousWalk(rounded, P, [&](double x, double y) { return roundedRectangleGap(x, y, 200, 100, r); });
}

TEST(RectanglePositionerTest, CornerRadiusIsHeldToHalfTheShorterSide) {
    // A radius of 80 is clamped to 50, half of the 100 height. So it matches the radius-50
    // rectangle exactly, bit for bit.
    const RectanglePositioner clamped(200, 100, 80, 0);
    const RectanglePositioner half(200, 100, 50, 0);
    for (double t : {0.0, 0.1, 0.3, 0.55, 0.9}) {
        const OutlinePosition a = clamped(t), b = half(t);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.angle, b.angle);
    }
    // With radius 50 the left and right runs are corner arcs only.
    const double q = kPi * 50 / 4;
    const double A = 200 + 2 * (q - 50), B = 100 + 2 * (q - 50), P = 2 * (A + B);
    EXPECT_NEAR(B, 2 * q, 1e-12);
    expectAt(half, {(A + B / 2) / P, 100, 0, kPi / 2}, 1e-12);
    expectContinuousWalk(half, P, [](double x, double y) { return roundedRectangleGap(x, y, 200, 100, 50); });

    // A negative corner radius gives the same x as a sharp rectangle.
    const RectanglePositioner negative(200, 100, -5, 0);
    const RectanglePositioner sharp(200, 100, 0, 0);
    EXPECT_EQ(negative(0.3).x, sharp(0.3).x);
}

TEST(RectanglePositionerTest, OffsetMovesHalfWayRound) {
    const RectanglePositioner plain(300, 120, 15, 0);
    // Like the polygon, the rectangle adds its offset to the parameter. The positions pass with a
    // 1e-9 tolerance, the angles with 1e-12.
    const RectanglePositioner turned(300, 120, 15, 0.5);
    for (double t : {0.0, 0.05, 0.4, 0.77}) {
        const OutlinePosition a = turned(t), b = plain(t + 0.5);
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
        EXPECT_NEAR(a.angle, b.angle, 1e-12);
    }
}

TEST(RectanglePositionerTest, DegenerateInputGivesTheStartPoint) {
    const RectanglePositioner empty(0, 0, 10, 0.3);
    // A zero-size rectangle gives the origin with angle 0, whatever the parameter or offset.
    expectAt(empty, {0.6, 0, 0, 0}, 0);
    const RectanglePositioner inverted(-300, 100, 0, 0);
    // The start point (-width/2, -height/2) is taken with the signed width, so -300 gives x = 150.
    expectAt(inverted, {0.6, 150, -50, 0}, 0);
    const RectanglePositioner rectangle(200, 100, 0, 0);
    // NaN and minus infinity fall back to the start corner (-100, -50).
    for (double parameter : {kNaN, -std::numeric_limits<double>::infinity()}) {
        expectAt(rectangle, {parameter, -100, -50, 0}, 0);
    }
}

}  // namespace
