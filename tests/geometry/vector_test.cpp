/*
 * Checks Orvane vectors. normalize returns a unit vector, or the zero vector when no usable
 * direction exists, and cross products follow the right-hand rule. Vector2 arithmetic accepts
 * scalars on either side.
 */
#include "orvane/vector.h"
#include "support/test_numbers.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Orvane::Vector3;
using V3 = Vector3<double>;

struct NormalizeCase {
    V3 input;
    V3 expected;
};

class NormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};

// EXPECT_DOUBLE_EQ allows a few ulps, enough for (3,4,0)/5 = (0.6,0.8,0).
TEST_P(NormalizeTest, GivesUnitVectorOrZero) {
    const auto& c = GetParam();
    const V3 n = c.input.normalize();
    EXPECT_DOUBLE_EQ(n.x, c.expected.x);
    EXPECT_DOUBLE_EQ(n.y, c.expected.y);
    EXPECT_DOUBLE_EQ(n.z, c.expected.z);
}

using TestSupport::kNaN;

// A zero vector and a NaN component both give zero instead of a division by a zero or NaN length;
// the tiny case has length about 1.4e-16.
INSTANTIATE_TEST_SUITE_P(Vector3, NormalizeTest,
                         ::testing::Values(NormalizeCase{{3, 4, 0}, {0.6, 0.8, 0}},
                                           NormalizeCase{{0, 0, -2}, {0, 0, -1}},
                                           NormalizeCase{{0, 0, 0}, {0, 0, 0}},
                                           // Shorter than 2^-52: treated as no direction.
                                           NormalizeCase{{1e-16, 1e-16, 0}, {0, 0, 0}},
                                           NormalizeCase{{kNaN, 1, 0}, {0, 0, 0}}));

TEST(Vector3Test, CrossProductIsRightHanded) {
    EXPECT_EQ(V3(1, 0, 0).cross(V3(0, 1, 0)), V3(0, 0, 1));
    EXPECT_EQ(V3(0, 1, 0).cross(V3(0, 0, 1)), V3(1, 0, 0));
}

TEST(Vector2Test, ArithmeticAcceptsScalarsOnEitherSide) {
    const Orvane::Vector2<double> a(1, 2);
    // 2·(1,2) − (1,2)/2 = (2,4) − (0.5,1) = (1.5,3), and the component product is (1·0.5, 2·0.25)
    // = (0.5,0.5).
    EXPECT_EQ(2.0 * a - a / 2.0, Orvane::Vector2<double>(1.5, 3));
    EXPECT_EQ(Orvane::multiplyComponents(a, Orvane::Vector2<double>(0.5, 0.25)), Orvane::Vector2<double>(0.5, 0.5));
}

}  // namespace
