/*
 * These tests check Common::Curve, a cubic Bézier over p0 to p3 that maps a normalised arc-length
 * position u to the curve parameter t through a table of sampled lengths. getPoint and
 * getPathPoint answer at u, and calculatePoint evaluates directly at t. Local helpers compute the
 * true tangent and a fine arc length independently, so the curve's answers are measured against
 * separate arithmetic. The cases cover exact evaluation, clamping of u (NaN included), the table's
 * sample count and linear interpolation, rebuilding after edits through init, and curves of zero
 * length or with non-finite points.
 */
#include "OrvaneCurve.h"
#include "support/test_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Common::Curve;
using Orvane::PathPoint;
using V = Orvane::Vector2<double>;

using TestSupport::kNaN;

// Control points are evenly spaced on x, so speed is constant, u equals t, and the length is 3.
Curve straight() { return Curve(V(0, 0), V(1, 0), V(2, 0), V(3, 0)); }
// A strongly curved arch whose speed varies along the parameter.
Curve arch() { return Curve(V(0, 0), V(0, 100), V(100, 100), V(100, 0)); }

// Expects getPoint to return 0 and returns the point it wrote.
V pointAt(const Curve& curve, double u) {
    V point;
    EXPECT_EQ(curve.getPoint(u, &point), 0);
    return point;
}

PathPoint pathPointAt(const Curve& curve, double u) {
    PathPoint point{};
    EXPECT_EQ(curve.getPathPoint(u, &point), 0);
    return point;
}

// The derivative of the cubic at t, made a unit vector.
V unitTangent(const Curve& c, double t) {
    // Uses the Bézier derivative 3s²(p1-p0) + 6st(p2-p1) + 3t²(p3-p2). At t 0 on the arch this is
    // 3 × (0, 100), giving the unit vector (0, 1).
    const double s = 1 - t;
    const V d = (c.p1 - c.p0) * (3 * s * s) + (c.p2 - c.p1) * (6 * s * t) + (c.p3 - c.p2) * (3 * t * t);
    return d / d.length();
}

// Arc length between two parameters, by a fine polyline.
double arcLength(const Curve& curve, double from, double to) {
    // 2000 chords keep the underestimate far below the 1e-3 relative tolerance used with this
    // helper.
    constexpr int kSteps = 2000;
    double length = 0;
    for (int i = 1; i <= kSteps; ++i) {
        const double a = from + (to - from) * (i - 1) / kSteps, b = from + (to - from) * i / kSteps;
        length += (curve.calculatePoint(b) - curve.calculatePoint(a)).length();
    }
    return length;
}

TEST(Curve, DeCasteljauGivesExactPointsForExactInputs) {
    const Curve curve(V(0, 0), V(1, 2), V(3, 3), V(4, 0));
    // At t 0.5 the point is (p0 + 3p1 + 3p2 + p3) / 8 = (16 / 8, 15 / 8), which binary floating
    // point holds exactly. At t 2, with s = -1, it is 3·1·2·(1, 2) - 3·4·(3, 3) + 8·(4, 0) = (2,
    // -24).
    EXPECT_EQ(curve.calculatePoint(0.5), V(2, 1.875));
    EXPECT_EQ(curve.calculatePoint(0), V(0, 0));
    EXPECT_EQ(curve.calculatePoint(1), V(4, 0));
    EXPECT_EQ(curve.calculatePoint(2), V(2, -24));  // not clamped
}

TEST(Curve, ConstructorFromAnArrayTakesThePointsInOrder) {
    const V points[4] = {V(1, 1), V(2, 5), V(6, 5), V(7, 1)};
    const Curve curve(points);
    EXPECT_EQ(curve.p0, points[0]);
    EXPECT_EQ(curve.p3, points[3]);
    EXPECT_EQ(curve.getLength(), Curve(points[0], points[1], points[2], points[3]).getLength());
}

TEST(Curve, StraightCurveAnswersByArcLength) {
    const Curve curve = straight();
    EXPECT_NEAR(curve.getLength(), 3.0, 1e-12);
    const V middle = pointAt(curve, 0.5);
    EXPECT_NEAR(middle.x, 1.5, 1e-12);
    EXPECT_EQ(middle.y, 0.0);
    for (double u : {-1.0, 0.0, 0.01, 0.3, 0.5, 0.77, 0.999, 1.0, 4.0}) {
        const PathPoint point = pathPointAt(curve, u);
        // The direction stays exactly (1, 0) even for u outside 0 to 1.
        EXPECT_EQ(point.dx, 1.0) << u;
        EXPECT_EQ(point.dy, 0.0) << u;
    }
}

TEST(Curve, EndsAndOutOfRangePositionsGiveTheControlPointsExactly) {
    const Curve curve = arch();
    struct Case {
        double u;
        V expected;
    };
    for (const Case& c :
         {Case{-0.2, curve.p0}, Case{0.0, curve.p0}, Case{kNaN, curve.p0}, Case{1.0, curve.p3}, Case{1.7, curve.p3}}) {
        EXPECT_EQ(pointAt(curve, c.u), c.expected) << c.u;
        const PathPoint point = pathPointAt(curve, c.u);
        EXPECT_EQ(V(point.x, point.y), c.expected) << c.u;
    }
}

TEST(Curve, DirectionsAtTheEndsFollowTheEndTangents) {
    const Curve curve = arch();
    // The arch leaves p0 straight toward p1 (up, +y) and reaches p3 coming down from p2, so the
    // end directions are (0, 1) and (0, -1).
    const PathPoint start = pathPointAt(curve, 0);
    EXPECT_NEAR(start.dx, 0.0, 1e-5);
    EXPECT_NEAR(start.dy, 1.0, 1e-5);
    const PathPoint end = pathPointAt(curve, 1);
    EXPECT_NEAR(end.dx, 0.0, 1e-5);
    EXPECT_NEAR(end.dy, -1.0, 1e-5);
}

TEST(Curve, InteriorDirectionIsTheUnitTangent) {
    const Curve curve = arch();
    for (double u : {0.1, 0.25, 0.5, 0.8, 0.95}) {
        const PathPoint point = pathPointAt(curve, u);
        const V tangent = unitTangent(curve, curve.getT(u));
        EXPECT_NEAR(std::hypot(point.dx, point.dy), 1.0, 1e-12) << u;
        EXPECT_NEAR(point.dx, tangent.x, 1e-5) << u;
        EXPECT_NEAR(point.dy, tangent.y, 1e-5) << u;
        const V position = curve.calculatePoint(curve.getT(u));
        // The position must equal calculatePoint at getT(u) exactly, so getPathPoint must use the
        // same t that getT gives.
        EXPECT_EQ(V(point.x, point.y), position) << u;
    }
}

TEST(Curve, CurveOfNoLengthAnswersItsStartWithoutDirection) {
    const Curve curve(V(4, 5), V(4, 5), V(4, 5), V(4, 5));
    EXPECT_EQ(curve.getLength(), 0.0);
    for (double u : {-1.0, 0.0, 0.5, 1.0, 2.0}) {
        EXPECT_EQ(curve.getT(u), 0.0) << u;
        EXPECT_EQ(pointAt(curve, u), V(4, 5)) << u;
        const PathPoint point = pathPointAt(curve, u);
        EXPECT_EQ(V(point.x, point.y), V(4, 5)) << u;
        // With zero length, the direction is (0, 0) rather than a division by zero.
        EXPECT_EQ(V(point.dx, point.dy), V(0, 0)) << u;
    }
}

TEST(Curve, GetTClampsAndIsMonotonic) {
    const Curve curve = arch();
    EXPECT_EQ(curve.getT(-0.5), 0.0);
    EXPECT_EQ(curve.getT(0.0), 0.0);
    EXPECT_EQ(curve.getT(kNaN), 0.0);
    EXPECT_EQ(curve.getT(1.0), 1.0);
    EXPECT_EQ(curve.getT(3.0), 1.0);
    double previous = 0;
    // Strictly increasing at 999 interior steps, and still below 1 at u 0.999, so no interior u
    // reaches the end.
    for (int i = 1; i < 1000; ++i) {
        const double t = curve.getT(i / 1000.0);
        EXPECT_GT(t, previous) << i;
        previous = t;
    }
    EXPECT_LT(previous, 1.0);
}

TEST(Curve, LengthIsThePolylineThrough100CurvePoints) {
    const Curve curve = arch();
    double polyline100 = 0, fine = 0;
    // 100 samples at i / 99 give 99 chords. An inscribed polyline is always shorter than a finer
    // one, yet must lie within 1e-4 of it.
    for (int i = 1; i < 100; ++i) {
        polyline100 += (curve.calculatePoint(i / 99.0) - curve.calculatePoint((i - 1) / 99.0)).length();
    }
    for (int i = 1; i <= 100000; ++i) {
        fine += (curve.calculatePoint(i / 100000.0) - curve.calculatePoint((i - 1) / 100000.0)).length();
    }
    EXPECT_NEAR(curve.getLength(), polyline100, 1e-9);
    EXPECT_LT(curve.getLength(), fine);
    EXPECT_NEAR(curve.getLength(), fine, fine * 1e-4);
}

TEST(Curve, EqualStepsInUAreEqualStepsAlongTheCurve) {
    const Curve curve = arch();
    const double step = curve.getLength() / 20;
    double previous = 0;
    // Twenty equal steps in u must each cover one twentieth of the measured length, to within 0.1
    // percent.
    for (int i = 1; i <= 20; ++i) {
        const double t = curve.getT(i / 20.0);
        EXPECT_NEAR(arcLength(curve, previous, t), step, step * 1e-3) << i;
        previous = t;
    }
}

TEST(Curve, ParameterIsLinearInUWithinATableInterval) {
    const Curve curve = arch();
    // Sample lengths of the table give the sample parameters i / 99.
    std::vector<double> table(100, 0.0);
    for (int i = 1; i < 100; ++i) {
        table[i] = table[i - 1] + (curve.calculatePoint(i / 99.0) - curve.calculatePoint((i - 1) / 99.0)).length();
    }
    for (int i : {1, 17, 50, 98}) {
        // Feeding a sample's cumulative length back in as u must return exactly that sample's
        // parameter i / 99.
        EXPECT_NEAR(curve.getT(table[i] / curve.getLength()), i / 99.0, 1e-12) << i;
    }
    // Three positions inside interval 40: equal steps in u, equal steps in t.
    const double a = table[40] / curve.getLength(), b = table[41] / curve.getLength();
    const double t1 = curve.getT(a + (b - a) * 0.2), t2 = curve.getT(a + (b - a) * 0.5),
                 t3 = curve.getT(a + (b - a) * 0.8);
    EXPECT_NEAR((t2 - t1) / 0.3, (t3 - t2) / 0.3, 1e-9);
    // Positions 0.2, 0.5 and 0.8 of the way through interval 40 give t at the same fractions, for
    // example t1 = 40.2 / 99.
    EXPECT_NEAR(t1, (40 + 0.2) / 99, 1e-9);
}

TEST(Curve, InitRebuildsTheTableAfterThePointsChanged) {
    Curve curve = straight();
    // Editing the points does not update the stored length; only the init call below rebuilds the
    // table, giving length 9 and a midpoint at x 4.5.
    curve.p3 = V(9, 0);
    curve.p2 = V(6, 0);
    curve.p1 = V(3, 0);
    curve.init();
    EXPECT_NEAR(curve.getLength(), 9.0, 1e-12);
    EXPECT_NEAR(pointAt(curve, 0.5).x, 4.5, 1e-12);
}

TEST(Curve, NonFiniteControlPointsGiveDefinedAnswers) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const V bad : {V(kNaN, 0), V(inf, 0)}) {
        const Curve curve(V(0, 0), bad, V(2, 0), V(3, 0));
        for (double u : {0.0, 0.3, 0.999, 1.0}) {
            const double t = curve.getT(u);
            EXPECT_TRUE(t >= 0.0 && t <= 1.0) << u;
            // With a NaN or infinite control point, only a t within 0 to 1 and a return code of 0
            // are required; the returned points are not checked.
            pointAt(curve, u);
            pathPointAt(curve, u);
        }
    }
}

}  // namespace
