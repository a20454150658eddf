/*
 * Checks Common::generateR, which builds a rotation matrix from three angles, and Common::E, a
 * frame of three axes that rotate turns by a matrix. A table checks where quarter turns send the x
 * and y axes, and other tests pin the exact identity for tiny angles and the exact Z, then Y, then
 * X product. The frame tests show that rotate maps each axis as a direction, ignores translation,
 * rescales each axis to unit length unless it has collapsed, and turns each axis on its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Camera/E.h"
#include "Common/GenerateR.h"

namespace {

using Orvane::Matrix4;
using Orvane::Vector3;

constexpr double kHalfPi = 1.5707963267948966;

// A tolerance of 1e-15 absorbs cos(kHalfPi), which is about 6e-17 rather than zero, yet is far too
// tight to let a wrong axis pass.
void expectNear(const Vector3<double>& actual, const Vector3<double>& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-15);
    EXPECT_NEAR(actual.y, expected.y, 1e-15);
    EXPECT_NEAR(actual.z, expected.z, 1e-15);
}

struct GenerateRCase {
    const char* name;
    Vector3<double> angles;
    Vector3<double> xAxisImage;  // where (1, 0, 0) goes
    Vector3<double> yAxisImage;
};

class GenerateRTable : public testing::TestWithParam<GenerateRCase> {};

TEST_P(GenerateRTable, TurnsTheAxes) {
    const GenerateRCase& c = GetParam();
    const Matrix4<double> r = Common::generateR(c.angles);
    expectNear(Orvane::transformDirection(r, Vector3<double>(1, 0, 0)), c.xAxisImage);
    expectNear(Orvane::transformDirection(r, Vector3<double>(0, 1, 0)), c.yAxisImage);
}

INSTANTIATE_TEST_SUITE_P(
    Records, GenerateRTable,
    testing::Values(GenerateRCase{"QuarterTurnAboutZ", {0, 0, kHalfPi}, {0, 1, 0}, {-1, 0, 0}},
                    GenerateRCase{"QuarterTurnAboutX", {kHalfPi, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                    GenerateRCase{"QuarterTurnAboutY", {0, kHalfPi, 0}, {0, 0, -1}, {0, 1, 0}},
                    // Z acts first, then Y: x goes to y under Z and stays there under Y.
                    GenerateRCase{"ZThenY", {0, kHalfPi, kHalfPi}, {0, 1, 0}, {0, 0, 1}}),
    [](const testing::TestParamInfo<GenerateRCase>& info) { return info.param.name; });

TEST(GenerateR, NegligibleAnglesGiveTheExactIdentity) {
    const Matrix4<double> identity;
    EXPECT_EQ(Common::generateR({0, 0, 0}), identity);
    EXPECT_EQ(Common::generateR({1e-6, 0, 0}), identity);
    EXPECT_EQ(Common::generateR({-1e-6, 1e-6, -1e-6}), identity);
    // Angles up to 1e-6 in size give the identity exactly, whether negative or positive and even
    // on several axes at once; 1.1e-6 does not.
    EXPECT_NE(Common::generateR({1.1e-6, 0, 0}), identity);
}

TEST(GenerateR, IsTheProductOfTheSingleTurnsInOrder) {
    const Vector3<double> angles(0.3, -1.2, 2.5);
    // Exact equality requires generateR to apply Z, then Y, then X through the same calls; an
    // equal rotation that differs by rounding would fail.
    Matrix4<double> expected = Orvane::rotate(Matrix4<double>(), angles.z, Vector3<double>(0, 0, 1), false);
    expected = Orvane::rotate(expected, angles.y, Vector3<double>(0, 1, 0), false);
    expected = Orvane::rotate(expected, angles.x, Vector3<double>(1, 0, 0), false);
    EXPECT_EQ(Common::generateR(angles), expected);
}

TEST(OrientationFrame, NewFrameIsTheIdentity) {
    const Common::E e;
    EXPECT_EQ(e.x, Vector3<double>(1, 0, 0));
    EXPECT_EQ(e.y, Vector3<double>(0, 1, 0));
    EXPECT_EQ(e.z, Vector3<double>(0, 0, 1));
}

TEST(OrientationFrame, RotateTurnsEveryAxis) {
    const Common::E e = Common::E().rotate(Common::generateR({0, 0, kHalfPi}));
    expectNear(e.x, {0, 1, 0});
    expectNear(e.y, {-1, 0, 0});
    expectNear(e.z, {0, 0, 1});
}

TEST(OrientationFrame, RotateIgnoresTranslationAndRenormalises) {
    Matrix4<double> m = Orvane::scaling(Vector3<double>(3, 0.5, 2));
    m.m[3][0] = 100;
    m.m[3][1] = -7;
    // Scaling (3, 0.5, 2) sends the axes to (3, 0.5, 0), (0, 1, 0) and (0, 0, -8). The translation
    // row leaves them alone, and each is divided by its length, which is sqrt(9.25) for x.
    const Common::E e = Common::E{{1, 1, 0}, {0, 2, 0}, {0, 0, -4}}.rotate(m);
    const double len = std::sqrt(9.0 + 0.25);
    EXPECT_EQ(e.x, Vector3<double>(3 / len, 0.5 / len, 0));
    EXPECT_EQ(e.y, Vector3<double>(0, 1, 0));
    EXPECT_EQ(e.z, Vector3<double>(0, 0, -1));
}

TEST(OrientationFrame, CollapsedAxisStaysUnnormalised) {
    const Matrix4<double> flatten = Orvane::scaling(Vector3<double>(1, 1e-17, 0));
    const Common::E e = Common::E().rotate(flatten);
    EXPECT_EQ(e.x, Vector3<double>(1, 0, 0));
    // A length of 1e-17 is not blown up to unit length, and the zeroed z axis stays zero.
    EXPECT_EQ(e.y, Vector3<double>(0, 1e-17, 0));
    EXPECT_EQ(e.z, Vector3<double>(0, 0, 0));
}

TEST(OrientationFrame, AxesAreTurnedIndependently) {
    // A shear keeps unit axes but not their right angle.
    Matrix4<double> shear;
    // Row 1, column 0 feeds y into x, so y becomes (1, 1, 0), which normalises to (sqrt(0.5),
    // sqrt(0.5), 0).
    shear.m[1][0] = 1;
    const Common::E e = Common::E().rotate(shear);
    EXPECT_EQ(e.x, Vector3<double>(1, 0, 0));
    EXPECT_NEAR(e.y.x, std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(e.y.y, std::sqrt(0.5), 1e-15);
}

}  // namespace
