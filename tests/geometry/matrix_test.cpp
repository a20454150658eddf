/*
 * Checks Orvane's 3×3 and 4×4 matrices, which act on row vectors. It covers the composition order
 * of products and *=, points versus directions, rotate about an axis, inverse, and 2D rotation.
 * Exact EXPECT_EQ is used where the arithmetic stays exact, and tolerances where sines and cosines
 * enter.
 */
#include "orvane/matrix.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using M3 = Orvane::Matrix3<double>;
using M4 = Orvane::Matrix4<double>;
using V2 = Orvane::Vector2<double>;
using V3 = Orvane::Vector3<double>;

constexpr double kHalfPi = 1.5707963267948966;

// The default 1e-15 absorbs cos(π/2), about 6e-17, in quarter-turn results.
void expectNear(const V3& actual, const V3& expected, double tolerance = 1e-15) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Products with an inverse come only near identity, so each element is allowed 1e-12.
template <int N>
void expectNearIdentity(const Orvane::SquareMatrix<double, N>& m) {
    for (int r = 0; r < N; ++r) {
        for (int c = 0; c < N; ++c) {
            EXPECT_NEAR(m[r][c], r == c ? 1.0 : 0.0, 1e-12) << "element " << r << "," << c;
        }
    }
}

TEST(MatrixTest, DefaultIsIdentity) {
    const M4 m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(m[r][c], r == c ? 1.0 : 0.0);
        }
    }
}

// Row vectors: the left factor of a product acts first; `a *= b` stores b·a, so b acts first.
TEST(MatrixTest, ProductAppliesLeftFactorFirst) {
    const M4 translate = Orvane::translation(V3(1, 0, 0));
    const M4 scale = Orvane::scaling(V3(2, 2, 2));
    // (1,0,0) is first translated to (2,0,0), then scaled to (4,0,0).
    EXPECT_EQ(Orvane::transformPoint(translate * scale, V3(1, 0, 0)), V3(4, 0, 0));

    M4 a = translate;
    a *= scale;
    // a now holds scale·translate, so (1,0,0) is scaled to (2,0,0) and then moved to (3,0,0).
    EXPECT_EQ(Orvane::transformPoint(a, V3(1, 0, 0)), V3(3, 0, 0));

    M3 a2 = Orvane::translation(V2(1, 0));
    a2 *= Orvane::scaling(V2(2, 2));
    EXPECT_EQ(Orvane::transformPoint(a2, V2(1, 0)), V2(3, 0));
}

TEST(MatrixTest, DirectionsIgnoreTranslation) {
    // (1,1,1) is scaled to (2,3,4) and translated to (7,9,11), while a direction gets only the
    // scaling.
    const M4 m = Orvane::scaling(V3(2, 3, 4)) * Orvane::translation(V3(5, 6, 7));
    EXPECT_EQ(Orvane::transformDirection(m, V3(1, 1, 1)), V3(2, 3, 4));
    EXPECT_EQ(Orvane::transformPoint(m, V3(1, 1, 1)), V3(7, 9, 11));
}

TEST(RotateTest, QuarterTurnAboutZTurnsXTowardsY) {
    // The final true asks rotate to normalise the axis; a quarter turn about +z takes x to y and y
    // to -x.
    const M4 r = Orvane::rotate(M4(), kHalfPi, V3(0, 0, 1), true);
    expectNear(Orvane::transformPoint(r, V3(1, 0, 0)), V3(0, 1, 0));
    expectNear(Orvane::transformPoint(r, V3(0, 1, 0)), V3(-1, 0, 0));
}

TEST(RotateTest, ResultIsMTimesRotation) {
    // The point is moved by m first and rotated second.
    const M4 r = Orvane::rotate(Orvane::translation(V3(1, 0, 0)), kHalfPi, V3(0, 0, 1), true);
    // The origin is first translated to (1,0,0), and the quarter turn then takes it to (0,1,0).
    expectNear(Orvane::transformPoint(r, V3(0, 0, 0)), V3(0, 1, 0));
}

// With a zero axis every axis-product term vanishes, leaving cosine on the first three diagonal
// entries and 1 in the corner, applied after m.
TEST(RotateTest, ZeroAxisScalesByCosine) {
    const double angle = 0.7;
    const double c = std::cos(angle);
    const M4 m = Orvane::translation(V3(1, 2, 3)) * Orvane::scaling(V3(2, 3, 4));
    const double diag[4][4] = {{c, 0, 0, 0}, {0, c, 0, 0}, {0, 0, c, 0}, {0, 0, 0, 1}};
    EXPECT_EQ(Orvane::rotate(m, angle, V3(0, 0, 0), true), m * M4(diag));
}

// With normalisation the length-2 axis gives the unit-axis result. Without it the terms use the
// raw axis: element [2][2] = z²(1−c)+c = 4(1−c)+c, and [0][1] = z·sin = 2·sin.
TEST(RotateTest, AxisIsNormalisedOnlyOnRequest) {
    const double angle = 0.3;
    const M4 unit = Orvane::rotate(M4(), angle, V3(0, 0, 1), true);
    EXPECT_EQ(Orvane::rotate(M4(), angle, V3(0, 0, 2), true), unit);

    const M4 raw = Orvane::rotate(M4(), angle, V3(0, 0, 2), false);
    const double c = std::cos(angle);
    EXPECT_DOUBLE_EQ(raw[2][2], 4 * (1 - c) + c);
    EXPECT_DOUBLE_EQ(raw[0][1], 2 * std::sin(angle));
}

TEST(InverseTest, IdentityInvertsToItselfExactly) {
    EXPECT_EQ(M4().inverse(), M4());
    EXPECT_EQ(M3().inverse(), M3());
}

// The top entry of the first column is 0, so inversion must take its pivot from another row. The
// expected entries are exact in binary, which lets EXPECT_EQ compare them.
TEST(InverseTest, ZeroLeadingPivotSwapsRowsAndInvertsExactly) {
    const double rows[4][4] = {{0, 2, 0, 0}, {1, 0, 0, 0}, {0, 0, 4, 0}, {0, 5, 0, 1}};
    const double expected[4][4] = {{0, 1, 0, 0}, {0.5, 0, 0, 0}, {0, 0, 0.25, 0}, {-2.5, 0, 0, 1}};
    EXPECT_EQ(M4(rows).inverse(), M4(expected));
}

// A composite of translation, scaling and rotation about a normalised (1,2,3) axis must invert
// from both sides to within 1e-12.
TEST(InverseTest, GeneralTransformsInvert) {
    const M4 m4 = Orvane::rotate(Orvane::translation(V3(3, -2, 7)) * Orvane::scaling(V3(2, 0.5, 3)), 0.9,
                                 V3(1, 2, 3), true);
    expectNearIdentity(m4 * m4.inverse());
    expectNearIdentity(m4.inverse() * m4);

    const M3 m3 = Orvane::translation(V2(5, 6)) * Orvane::rotation(1.1) * Orvane::scaling(V2(0.5, 4));
    expectNearIdentity(m3 * m3.inverse());
}

// inverse() returns no error; a zero matrix simply yields a non-finite entry.
TEST(InverseTest, SingularMatrixIsNotDetected) {
    double zero[4][4] = {};
    const M4 inv = M4(zero).inverse();
    EXPECT_FALSE(std::isfinite(inv[0][0]));
}

TEST(Matrix3Test, RotationMatchesTheFourByFourConvention) {
    // rotation(π/2) takes (1,0) to (0,1), the same sense as the 4×4 quarter turn about z.
    const M3 r = Orvane::rotation(kHalfPi);
    const V2 p = Orvane::transformPoint(r, V2(1, 0));
    EXPECT_NEAR(p.x, 0, 1e-15);
    EXPECT_NEAR(p.y, 1, 1e-15);
}

}  // namespace
