// Where the Circle, Rectangle, Polygon, Spiral and Curve layouts put their instances, how they
// turn them and when they run them, seen through the sprites of a recording child.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Sprite/SpriteCurveRepeater.h"
#include "generator_fixture.h"
#include "support/test_numbers.h"

namespace {

using namespace MoleculeRepeaterTest;

using TestSupport::kDegree;
// Default tolerance for positions and angles; cases with rounded or trigonometric figures pass a
// looser one (1e-6 for rectangle points, 1e-3 for curve fractions, per case for spirals).
constexpr double kTolerance = 1e-9;

// "Repeater Type" items.
enum Type { kCurve = 4, kCircle = 5, kSpiral = 6, kPolygon = 7, kRectangle = 8 };

// Shared fixture for the outline layouts; it adds only a reader for the rotation each recorded
// child call received.
class OutlineLayoutsTest : public GeneratorFixture {
protected:
    // Reads call.seed.rotation from each recorded child call in call order, so index i matches
    // offsets() of the same generate(); the values are radians, which is why the tests multiply
    // expected degrees by kDegree.
    std::vector<double> childRotations() const {
        std::vector<double> rotations;
        for (const auto& call : child->calls) rotations.push_back(call.seed.rotation);
        return rotations;
    }
};

// Compares two point lists element by element; the size ASSERT returns from this helper on a
// mismatch, so the loop never reads past the shorter list, and each failure carries its index.
void expectAllNear(const std::vector<Orvane::Vector3<double>>& actual,
                   const std::vector<Orvane::Vector3<double>>& expected, double tolerance = kTolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, tolerance) << i;
    }
}

// The same comparison for scalar lists such as rotations or length fractions.
void expectAllNear(const std::vector<double>& actual, const std::vector<double>& expected,
                   double tolerance = kTolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
}

// Point at a radius and an angle in degrees in the XY plane, with an optional z; for example
// polar(250, 90) is (0, 250, 0) within rounding.
Orvane::Vector3<double> polar(double radius, double degrees, double z = 0.0) {
    return {radius * std::cos(degrees * kDegree), radius * std::sin(degrees * kDegree), z};
}

// ---- Circle

TEST_F(OutlineLayoutsTest, CircleDefaultsPlaceOneInstanceOnTheRadius) {
    set(kType, {kCircle});
    // With only the type set, one instance sits on the default radius 250 at angle 0.
    expectAllNear(offsets(generate()), {{250, 0, 0}});
}

// Rings of growing radius, each turned by its share of "Offset Y" and lifted by its share of
// Depth about the middle ring.
TEST_F(OutlineLayoutsTest, CircleRingsSpreadRadiusTurnAndDepth) {
    set(kType, {kCircle});
    set(kNumberX, {2});
    set(kNumberY, {3});
    set(kOffsetY, {30});
    // Three rings step the radius 250, 375, 500 and the depth -150, 0, 150; Offset Y 30 is shared
    // as 0, 15 and 30 degrees; the two instances of a ring lie 180 degrees apart.
    expectAllNear(offsets(generate()), {polar(250, 0, -150), polar(250, 180, -150), polar(375, 15, 0),
                                     polar(375, 195, 0), polar(500, 30, 150), polar(500, 210, 150)});
}

// One circle case: count, Central Angle and Offset X in degrees, and the expected angles on the
// default radius 250.
struct CircleAngleCase {
    const char* name;
    int count;
    double centralAngle, offsetX;
    std::vector<double> degrees;
};

class CircleAngles : public OutlineLayoutsTest, public testing::WithParamInterface<CircleAngleCase> {};

// The data fits a step of Central Angle / count: 360 / 4 gives 90 so nothing lands on 360, and 180
// / 4 gives 45 so the last sits at 135.
TEST_P(CircleAngles, InstancesShareTheCentralAngle) {
    const CircleAngleCase& c = GetParam();
    set(kType, {kCircle});
    set(kNumberX, {double(c.count)});
    set(kCentralAngle, {c.centralAngle});
    set(kOffsetX, {c.offsetX});
    std::vector<Orvane::Vector3<double>> expected;
    for (double d : c.degrees) expected.push_back(polar(250, d));
    expectAllNear(offsets(generate()), expected);
}

// Prints only the case name, so failures show it instead of a dump of the struct.
void PrintTo(const CircleAngleCase& c, std::ostream* os) { *os << c.name; }

// The generator uses each case name as the test suffix, so names must be unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircleAngles,
    testing::Values(CircleAngleCase{"FullTurnHasNoDouble", 4, 360, 0, {0, 90, 180, 270}},
                    CircleAngleCase{"HalfTurnStopsAStepShort", 4, 180, 0, {0, 45, 90, 135}},
                    CircleAngleCase{"OffsetXInDegrees", 2, 360, 90, {90, 270}},
                    CircleAngleCase{"NoInstances", 0, 360, 0, {}}),
    [](const testing::TestParamInfo<CircleAngleCase>& info) { return std::string(info.param.name); });

// The main order runs over the running index k = j nX + i, the X order over i, the Y order over j.
TEST_F(OutlineLayoutsTest, CircleDelaysFollowTheRunningIndexAndBothAxes) {
    set(kType, {kCircle});
    set(kNumberX, {3});
    set(kNumberY, {2});
    set(kDelay, {1.0});
    // Main delay 1 s over k = j x 3 + i: k 0 to 5 run at 10 down to 5.
    generate(10.0);
    EXPECT_EQ(childTimes(), (std::vector<double>{10, 9, 8, 7, 6, 5}));
    set(kDelay, {0.0});
    set(kDelayX, {0.5});
    set(kDelayY, {2.0});
    // Delay X 0.5 over i and Delay Y 2 over j: instance i = 1, j = 1 runs at 10 - 0.5 - 2 = 7.5.
    generate(10.0);
    EXPECT_EQ(childTimes(), (std::vector<double>{10, 9.5, 9, 8, 7.5, 7}));
}

// With a child, "Auto Rotate" adds the angle and the "Repeater Z Rotation", not the axis angle.
TEST_F(OutlineLayoutsTest, CircleAutoRotateAddsTheAngleAndTheRepeaterZRotation) {
    set(kType, {kCircle});
    set(kNumberX, {4});
    set(kAutoRotate, {1});
    set(kZRotation, {90});
    set(kZAxis, {0});
    generate();
    // Angles 0, 90, 180, 270 plus the Z Rotation 90 give 90 to 360 degrees; with Z Axis 0 no axis
    // angle is added.
    expectAllNear(childRotations(), {90 * kDegree, 180 * kDegree, 270 * kDegree, 360 * kDegree});
}

// 100000 x 100000 is 10^10 instances, past the int range.
TEST_F(OutlineLayoutsTest, CircleTooLargeForAnIntIsRefusedUnwalked) {
    set(kType, {kCircle});
    set(kNumberX, {100000});
    set(kNumberY, {100000});
    // Calls generate directly, not through the fixture helper, so the returned error code can be
    // checked.
    startCommand();
    Common::GeneratedSprites sprites;
    EXPECT_EQ(standAlone()->generate(1.0, {}, sp, {}, sprites), PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(child->calls.empty());
}

// ---- Rectangle

struct RectangleCase {
    const char* name;
    double width, height, borderRadius, offsetX;
    int count;
    // Expected offsets from the layer point.
    std::vector<Orvane::Vector3<double>> points;  // z 0: Depth is 0
    // Auto Rotate directions, converted to radians before comparing.
    std::vector<double> directions;               // degrees
};

class RectangleOutline : public OutlineLayoutsTest, public testing::WithParamInterface<RectangleCase> {};

// "Auto Rotate" adds the direction of travel plus the "Repeater Z Axis" (0 here).
TEST_P(RectangleOutline, InstancesWalkTheOutlineFromTheFirstCorner) {
    const RectangleCase& c = GetParam();
    set(kType, {kRectangle});
    set(kWidth, {c.width});
    set(kHeight, {c.height});
    set(kBorderRadius, {c.borderRadius});
    set(kOffsetX, {c.offsetX});
    set(kNumberX, {double(c.count)});
    set(kDepth, {0});
    set(kAutoRotate, {1});
    // Corner-arc points come from sin and cos, hence the looser tolerance.
    expectAllNear(offsets(generate()), c.points, 1e-6);
    std::vector<double> rotations;
    for (double d : c.directions) rotations.push_back(d * kDegree);
    expectAllNear(childRotations(), rotations);
}

void PrintTo(const RectangleCase& c, std::ostream* os) { *os << c.name; }

// In a 200 x 200 square with border radius 50, the corner arc's centre is at (-50, -50) and the
// arc's midpoint lies 50 sin 45 beyond it, about -85.36 on both axes; the direction there is -45.
const double kCornerArc = -50 - 50 * std::sin(45 * kDegree);

// FourOnSharpCorners: the perimeter 1400 gives a step of 350, so (-200, -150) moves to (150,
// -150), then exactly onto the corner (200, 150), which already takes the next side's direction
// 180, then to (-150, 150). An Offset X of 50 % moves 400 along the 800 perimeter to the opposite
// corner.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectangleOutline,
    testing::Values(
        RectangleCase{"Defaults", 400, 300, 0, 0, 1, {{-200, -150, 0}}, {0}},
        RectangleCase{"FourOnSharpCorners",
                      400, 300, 0, 0, 4,
                      {{-200, -150, 0}, {150, -150, 0}, {200, 150, 0}, {-150, 150, 0}},
                      {0, 0, 180, 180}},
        RectangleCase{"StartsMidCornerArc", 200, 200, 50, 0, 1, {{kCornerArc, kCornerArc, 0}}, {-45}},
        RectangleCase{"HalfOffsetStartsAtTheOppositeCorner", 200, 200, 0, 50, 1, {{100, 100, 0}}, {180}},
        RectangleCase{"NegativeSizesCollapseToTheOrigin", -400, -300, 20, 0, 2, {{0, 0, 0}, {0, 0, 0}}, {0, 0}},
        RectangleCase{"NoInstances", 400, 300, 0, 0, 0, {}, {}}),
    [](const testing::TestParamInfo<RectangleCase>& info) { return std::string(info.param.name); });

TEST_F(OutlineLayoutsTest, RectangleDepthSpreadsAboutTheAlignment) {
    set(kType, {kRectangle});
    set(kWidth, {0});
    set(kHeight, {0});
    set(kNumberX, {3});
    // Zero width and height leave X and Y at 0; the default Depth 300 spreads the three over -150,
    // 0 and 150.
    expectAllNear(offsets(generate()), {{0, 0, -150}, {0, 0, 0}, {0, 0, 150}});
}


// ---- Polygon

struct PolygonCase {
    const char* name;
    int sides, count;
    double radius, centralAngle, offsetX;
    std::vector<Orvane::Vector3<double>> points;  // z 0: Depth is 0
    // Outward normal of each instance's side, in degrees.
    std::vector<double> normals;                  // degrees
};

class PolygonOutline : public OutlineLayoutsTest, public testing::WithParamInterface<PolygonCase> {};

// "Auto Rotate" adds the outward normal of the instance's side plus the "Repeater Z Axis" (0).
TEST_P(PolygonOutline, InstancesWalkTheSidesFromVertexZero) {
    const PolygonCase& c = GetParam();
    set(kType, {kPolygon});
    set(kSides, {double(c.sides)});
    set(kNumberX, {double(c.count)});
    set(kRadius, {c.radius});
    set(kCentralAngle, {c.centralAngle});
    set(kOffsetX, {c.offsetX});
    set(kDepth, {0});
    set(kAutoRotate, {1});
    // The default tolerance is enough here because the expected points are exact vertices and
    // midpoints.
    expectAllNear(offsets(generate()), c.points);
    std::vector<double> rotations;
    for (double d : c.normals) rotations.push_back(d * kDegree);
    expectAllNear(childRotations(), rotations);
}

void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

// The square of radius 100 has vertices at 0, 90, 180 and 270 degrees; eight instances hit each
// vertex and midpoint, both on a side with normal 45, 135, and so on. An Offset X of 25 is a
// quarter of the outline (vertex 1, normal 135), and -25 wraps to vertex 3 (normal 315). At radius
// 0 the points collapse, but the normals still follow the sides, and a count of -3 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonOutline,
    testing::Values(
        PolygonCase{"DefaultPentagon", 5, 1, 250, 360, 0, {{250, 0, 0}}, {36}},
        PolygonCase{"SquareVerticesAndMidpoints",
                    4, 8, 100, 360, 0,
                    {{100, 0, 0}, {50, 50, 0}, {0, 100, 0}, {-50, 50, 0}, {-100, 0, 0}, {-50, -50, 0}, {0, -100, 0},
                     {50, -50, 0}},
                    {45, 45, 135, 135, 225, 225, 315, 315}},
        PolygonCase{"HalfOutlineStaysOnTwoSides",
                    4, 4, 100, 180, 0,
                    {{100, 0, 0}, {50, 50, 0}, {0, 100, 0}, {-50, 50, 0}},
                    {45, 45, 135, 135}},
        PolygonCase{"QuarterOffsetStartsAtVertexOne", 4, 1, 100, 360, 25, {{0, 100, 0}}, {135}},
        PolygonCase{"NegativeOffsetWraps", 4, 1, 100, 360, -25, {{0, -100, 0}}, {315}},
        PolygonCase{"ZeroRadiusAtTheOrigin", 4, 2, 0, 360, 0, {{0, 0, 0}, {0, 0, 0}}, {45, 225}},
        PolygonCase{"NoInstances", 4, -3, 100, 360, 0, {}, {}}),
    [](const testing::TestParamInfo<PolygonCase>& info) { return std::string(info.param.name); });

TEST_F(OutlineLayoutsTest, PolygonDepthSpreadsAboutTheAlignment) {
    set(kType, {kPolygon});
    set(kRadius, {0});
    set(kNumberX, {3});
    // Radius 0 leaves X and Y at 0, and the default Depth spreads z over -150 to 150.
    expectAllNear(offsets(generate()), {{0, 0, -150}, {0, 0, 0}, {0, 0, 150}});
}


// ---- Spiral

struct SpiralCase {
    const char* name;
    int count;
    double radius, radius2, centralAngle;
    std::vector<double> degrees, radii;
    // Per-case tolerance, because the SlowsAsTheRadiusGrows figures are given to one decimal.
    double tolerance;  // the Parts' figures are rounded
};

class SpiralPoints : public OutlineLayoutsTest, public testing::WithParamInterface<SpiralCase> {};

// "Auto Rotate" adds each polar angle plus the "Repeater Z Axis" (0 here).
TEST_P(SpiralPoints, InstancesLieAtTheirAnglesAndRadii) {
    const SpiralCase& c = GetParam();
    set(kType, {kSpiral});
    set(kNumberX, {double(c.count)});
    set(kRadius, {c.radius});
    set(kRadius2, {c.radius2});
    set(kCentralAngle, {c.centralAngle});
    set(kDepth, {0});
    set(kAutoRotate, {1});
    // Each instance is checked three ways: its radius by hypot, its polar angle through the Auto
    // Rotate rotation, and its full position at ten times the tolerance, since it combines both
    // errors.
    const auto o = offsets(generate());
    ASSERT_EQ(o.size(), c.degrees.size());
    const std::vector<double> rotations = childRotations();
    for (std::size_t i = 0; i < o.size(); ++i) {
        EXPECT_NEAR(std::hypot(o[i].x, o[i].y), c.radii[i], c.tolerance) << i;
        EXPECT_NEAR(rotations[i] / kDegree, c.degrees[i], c.tolerance) << i;
        expectAllNear({o[i]}, {polar(c.radii[i], c.degrees[i])}, c.tolerance * 10);
    }
}

void PrintTo(const SpiralCase& c, std::ostream* os) { *os << c.name; }

// EqualRadii steps 360 / 4 = 90; NoAngle and NegativeAngle place the instances along angle 0 with
// evenly spaced radii; SmallRadiiSweepLess covers only 0 to 144 degrees and radii 20 to 35, not
// the full 360 and 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpiralPoints,
    testing::Values(
        SpiralCase{"DefaultsOnTheRadius", 1, 250, 500, 360, {0}, {250}, kTolerance},
        SpiralCase{"OneInstanceUnflooredRadius", 1, 0, 500, 360, {0}, {0}, kTolerance},
        SpiralCase{"SlowsAsTheRadiusGrows", 5, 250, 500, 360, {0, 98.5, 171.9, 233.6, 288.0},
                   {250, 335.5, 399.2, 452.8, 500}, 0.1},
        SpiralCase{"EqualRadiiStepEqually", 4, 300, 300, 360, {0, 90, 180, 270}, {300, 300, 300, 300}, 1e-3},
        SpiralCase{"SmallRadiiSweepLess", 5, 20, 50, 360, {0, 36, 72, 108, 144}, {20, 23.75, 27.5, 31.25, 35}, 1e-6},
        SpiralCase{"NoAngleGivesTheRadialLine", 3, 250, 500, 0, {0, 0, 0}, {250, 375, 500}, kTolerance},
        SpiralCase{"NegativeAngleGivesTheRadialLine", 3, 0, 500, -90, {0, 0, 0}, {0, 250, 500}, kTolerance},
        SpiralCase{"NoInstances", 0, 250, 500, 360, {}, {}, kTolerance}),
    [](const testing::TestParamInfo<SpiralCase>& info) { return std::string(info.param.name); });

// The step search walks the spiral about a hundred times over: at "Number X" 10,000,000 the user's abort ends it
// mid-walk, before any instance runs.
TEST_F(OutlineLayoutsTest, AnAbortEndsTheSpiralStepSearch) {
    set(kType, {kSpiral});
    set(kNumberX, {10000000});
    startCommand();
    Common::SpriteRepeater* r = standAlone();
    const int pollsBefore = host.faults().abortPolls();
    // The abort is armed before generate, so the first poll ends the step search.
    host.faults().triggerAbort();
    Common::GeneratedSprites sprites;
    EXPECT_EQ(r->generate(1.0, {}, sp, {}, sprites), PF_Interrupt_CANCEL);
    // Disarms the abort so it does not carry into later calls on the shared host.
    host.faults().cancelAbort();
    // Exactly one poll happens before the cancel.
    EXPECT_EQ(host.faults().abortPolls() - pollsBefore, 1);
    EXPECT_TRUE(child->calls.empty());
}


// ---- Curve

class CurveLayoutTest : public OutlineLayoutsTest {
protected:
    // A straight curve from (0, 0) to (300, 0) with its inner points at thirds, so length
    // fractions are x / 300; the path transform is neutral.
    void straightCurve() {
        set(kType, {kCurve});
        set(kPoint1, {0, 0});
        set(kPoint2, {100, 0});
        set(kPoint3, {200, 0});
        set(kPoint4, {300, 0});
        set(kPathAnchorPoint, {0, 0});
        set(kPathPosition, {0, 0});
        set(kDepth, {0});
    }
    // Fractions of the length the sprites sit at.
    std::vector<double> fractions(const Common::GeneratedSprites& sprites) const {
        std::vector<double> u;
        // Offsets are measured from the layer point; adding kCentre gives back the path x, and
        // dividing by the length 300 gives the fraction.
        for (const auto& o : offsets(sprites)) u.push_back((o.x + kCentre) / 300.0);
        return u;
    }
};

struct CurveCase {
    const char* name;
    int count;
    double centralAngle, offsetX;
    // Expected length fractions in [0, 1).
    std::vector<double> u;
};

class CurveFractions : public CurveLayoutTest, public testing::WithParamInterface<CurveCase> {};

TEST_P(CurveFractions, InstancesShareTheLengthWithWrapAround) {
    const CurveCase& c = GetParam();
    straightCurve();
    set(kNumberX, {double(c.count)});
    set(kCentralAngle, {c.centralAngle});
    set(kOffsetX, {c.offsetX});
    // The tolerance 1e-3 allows for the curve being sampled.
    expectAllNear(fractions(generate()), c.u, 1e-3);
}

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

// TwiceAroundWraps steps 720 / 4 = 180 degrees, half the length, so the fractions run 0, 0.5, 1 ->
// 0, 1.5 -> 0.5; OffsetWraps starts at 0.5 and its next instance, at 1.0, wraps to 0; an offset of
// -25 wraps to 0.75.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveFractions,
    testing::Values(CurveCase{"WholeLength", 4, 360, 0, {0, 0.25, 0.5, 0.75}},
                    CurveCase{"HalfLength", 4, 180, 0, {0, 0.125, 0.25, 0.375}},
                    CurveCase{"TwiceAroundWraps", 4, 720, 0, {0, 0.5, 0, 0.5}},
                    CurveCase{"OffsetWraps", 2, 360, 50, {0.5, 0}},
                    CurveCase{"NegativeOffsetWraps", 1, 360, -25, {0.75}},
                    CurveCase{"NoInstances", 0, 360, 0, {}}),
    [](const testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

// The point is relative to the layer centre; a tangent towards +x turns by a quarter.
TEST_F(CurveLayoutTest, AutoRotateFollowsTheTangentPlusThePathRotation) {
    straightCurve();
    set(kAutoRotate, {1});
    set(kPathRotation, {10});
    const auto o = offsets(generate());
    ASSERT_EQ(o.size(), 1u);
    // Point 1 is the path origin (0, 0), which lies at -kCentre on both axes from the
    // centre-relative layer point.
    EXPECT_NEAR(o[0].x, -kCentre, 1e-9);
    EXPECT_NEAR(o[0].y, -kCentre, 1e-9);
    // The tangent's quarter turn, 90, plus Path Rotation 10 gives 100 degrees.
    expectAllNear(childRotations(), {100 * kDegree});
}

// A still curve is sampled once. Going A, B, A, B builds A once: A is kept when B comes, and B,
// replaced by the kept A, is built again at its turn.
TEST_F(CurveLayoutTest, CurvesAreBuiltOncePerControlPoints) {
    straightCurve();
    startCommand();
    // Confirms the Curve type built a SpriteCurveRepeater; the ASSERT stops before a null pointer
    // is used.
    auto* curve = dynamic_cast<Common::SpriteCurveRepeater*>(standAlone());
    ASSERT_NE(curve, nullptr);
    Common::GeneratedSprites sprites;
    // The same still curve at three times.
    for (double t : {1.0, 1.5, 2.0}) ASSERT_EQ(curve->generate(t, {}, sp, {}, sprites), 0);
    EXPECT_EQ(curve->curvesBuilt(), 1);

    // Point 4 alternates between (300, 0) and (300, 90) at whole seconds, so the control points at
    // t 0 and 2 match, and so do those at t 1 and 3.
    animate(kPoint4, {{0.0, {300, 0}}, {1.0, {300, 90}}, {2.0, {300, 0}}, {3.0, {300, 90}}});
    startCommand();
    // Fetched again after the new command, so the animated points apply; the expected 3 counts
    // only this repeater's builds.
    curve = dynamic_cast<Common::SpriteCurveRepeater*>(standAlone());
    for (double t : {0.0, 1.0, 2.0, 3.0}) ASSERT_EQ(curve->generate(t, {}, sp, {}, sprites), 0);
    EXPECT_EQ(curve->curvesBuilt(), 3);
}

TEST(CurveKeyTest, SignedZerosAreEqualAndHashAlike) {
    Common::SpriteCurveRepeater::CurveKey a{}, b{};
    // 0.0 and -0.0 compare equal as doubles, and the key must hash them alike, so either sign
    // finds the same cached curve.
    b.points[2].y = -0.0;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(hash_value(a), hash_value(b));
    // A NaN coordinate makes the key unequal even to itself, because the comparison uses
    // floating-point equality.
    b.points[1].x = std::nan("");
    EXPECT_FALSE(b == b);
}

}  // namespace
