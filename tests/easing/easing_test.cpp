/*
 * Checks the easing curves in double and float: every curve and every out-of-range type must
 * return exactly 0 and 1 at and beyond its ends; each named curve must hit a table of known
 * values; in must mirror out; in-out must join the two halves; the float overloads must use
 * single-precision constants and maths; and the ranged overloads must locate x between a and b,
 * ease it and map it back.
 */
#include "orvane/easing.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Orvane::EasingType;

// Casts any int, including values with no enumerator, so the tests can reach the fallback that
// behaves as Linear.
EasingType type(int value) {
    return static_cast<EasingType>(value);
}

template <typename T>
class EasingEndsTest : public ::testing::Test {};

using FloatTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(EasingEndsTest, FloatTypes);

// Including values outside 1..10, which behave as Linear.
const int kTypes[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1000};

TYPED_TEST(EasingEndsTest, EndsAreExactWhateverTheType) {
    using T = TypeParam;
    const T inf = std::numeric_limits<T>::infinity();
    // NaN is expected to give exactly 0 here, so a curve that simply evaluated its formula on NaN
    // and let it propagate would fail.
    const T zeroes[] = {T(0), T(-0.5), -inf, std::numeric_limits<T>::quiet_NaN()};
    // EXPECT_EQ allows no rounding, so each curve must return the end value itself for inputs at
    // or past 1, infinity included.
    const T ones[] = {T(1), T(1.5), inf};
    using Ease = T (*)(T, EasingType);
    // Pointers to the three instantiations let one loop check every ease against every type and
    // every end input.
    const Ease eases[] = {&Orvane::easeIn<T>, &Orvane::easeOut<T>, &Orvane::easeInOut<T>};
    for (int t : kTypes) {
        for (Ease ease : eases) {
            for (T v : zeroes) {
                EXPECT_EQ(ease(v, type(t)), T(0)) << "type " << t << " at " << v;
            }
            for (T v : ones) {
                EXPECT_EQ(ease(v, type(t)), T(1)) << "type " << t << " at " << v;
            }
        }
    }
}

TYPED_TEST(EasingEndsTest, TypesOutsideOneToTenAreLinear) {
    using T = TypeParam;
    for (int t : {-1, 0, 11, 1000}) {
        // 0.3 must come back bit for bit, so the fallback must return t unchanged rather than an
        // expression that rounds.
        EXPECT_EQ(Orvane::easeIn(T(0.3), type(t)), T(0.3));
        EXPECT_EQ(Orvane::easeOut(T(0.3), type(t)), T(0.3));
        EXPECT_EQ(Orvane::easeInOut(T(0.3), type(t)), T(0.3));
    }
}

struct ValueCase {
    EasingType type;
    double t;
    double in;
    double out;
    double inOut;
};

class EasingValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(EasingValueTest, MatchesKnownValues) {
    const auto& c = GetParam();
    // A tolerance of 1e-15 pins the exact formula: Quad easeOut at 0.25 is 1 − 0.75² = 0.4375 and
    // Quad in-out at 0.25 is 0.5·easeIn(0.5) = 0.125.
    EXPECT_NEAR(Orvane::easeIn(c.t, c.type), c.in, 1e-15);
    EXPECT_NEAR(Orvane::easeOut(c.t, c.type), c.out, 1e-15);
    EXPECT_NEAR(Orvane::easeInOut(c.t, c.type), c.inOut, 1e-15);
}

// The in-out entries follow from the in and out rows. Cubic at 0.75 gives 0.5·easeOut(0.5) + 0.5 =
// 0.5·0.875 + 0.5 = 0.9375. Expo easeIn at 0.5 is the mirror of easeOut, 1 − (1 − 2⁻⁵) = 0.03125.
INSTANTIATE_TEST_SUITE_P(
    Easing, EasingValueTest,
    ::testing::Values(ValueCase{EasingType::Quad, 0.5, 0.25, 0.75, 0.5},
                      ValueCase{EasingType::Quad, 0.25, 0.0625, 0.4375, 0.125},
                      ValueCase{EasingType::Cubic, 0.5, 0.125, 0.875, 0.5},
                      ValueCase{EasingType::Cubic, 0.75, 0.421875, 0.984375, 0.9375},
                      ValueCase{EasingType::Quart, 0.5, 0.0625, 0.9375, 0.5},
                      ValueCase{EasingType::Quint, 0.5, 0.03125, 0.96875, 0.5},
                      ValueCase{EasingType::Expo, 0.5, 0.03125, 0.96875, 0.5},
                      ValueCase{EasingType::Expo, 0.25, 0.0055242717280199029, 0.82322330470336313, 0.015625},
                      ValueCase{EasingType::Circ, 0.5, 0.1339745962155614, 0.8660254037844386, 0.5},
                      ValueCase{EasingType::Sine, 0.5, 0.29289321881345248, 0.70710678118654757, 0.5},
                      // easeOut Bounce at 0.5: 7.5625·(0.5 − 6/11)² + 0.75.
                      ValueCase{EasingType::Bounce, 0.5, 0.234375, 0.765625, 0.5},
                      ValueCase{EasingType::Back, 0.5, -0.0876975, 1.0876975, 0.5},
                      ValueCase{EasingType::Elastic, 0.5, -0.015625, 1.015625, 0.5}));

// easeIn(t) = 1 − easeOut(1 − t) for every curve: a typo in either table breaks the mirror.
TEST(EasingShapeTest, InIsTheMirrorOfOut) {
    // x grows by repeated addition of 0.05, so rounding builds up; the tolerance is therefore
    // 1e-12 rather than an exact match.
    for (int t = 1; t <= 10; ++t) {
        for (double x = 0.05; x < 1.0; x += 0.05) {
            EXPECT_NEAR(Orvane::easeIn(x, type(t)), 1.0 - Orvane::easeOut(1.0 - x, type(t)), 1e-12)
                << "type " << t << " at " << x;
        }
    }
}

// Up to Bounce, in-out is in on the first half and out on the second, each squeezed by half.
// Back and Elastic use their own in-out constants.
TEST(EasingShapeTest, InOutJoinsInAndOut) {
    // The loop stops at type 8, which leaves out the two curves that the comment above says use
    // their own in-out constants.
    for (int t = 1; t <= 8; ++t) {
        // Starting at 0.025 in steps of 0.05 keeps every sample off 0.5, the point where the
        // expected value switches halves.
        for (double x = 0.025; x < 1.0; x += 0.05) {
            const double expected = x < 0.5 ? 0.5 * Orvane::easeIn(2 * x, type(t))
                                            : 0.5 * Orvane::easeOut(2 * x - 1, type(t)) + 0.5;
            EXPECT_NEAR(Orvane::easeInOut(x, type(t)), expected, 1e-12) << "type " << t << " at " << x;
        }
    }
}

TEST(EasingShapeTest, EveryInOutCurvePassesThroughTheMiddle) {
    for (int t = 1; t <= 10; ++t) {
        // The middle point must hold for all ten types, Back and Elastic included, even though
        // their in-out constants differ.
        EXPECT_NEAR(Orvane::easeInOut(0.5, type(t)), 0.5, 1e-15) << "type " << t;
    }
}

// The float curves work in single precision with single-precision constants.
TEST(EasingFloatTest, UsesSinglePrecisionConstantsAndMaths) {
    const float t = 0.3f;
    // These are exact float comparisons, so each expression must repeat the implementation's order
    // of operations; note that 2.70158f is 1.70158f + 1.
    EXPECT_EQ(Orvane::easeIn(t, EasingType::Back), (t * 2.70158f - 1.70158f) * (t * t));
    EXPECT_EQ(Orvane::easeIn(t, EasingType::Sine), 1.0f - std::cos(t * 1.5707963705062866f));
    EXPECT_EQ(Orvane::easeOut(t, EasingType::Expo), 1.0f - std::pow(2.0f, -10.0f * t));
    // p rescales the second half of in-out onto 0..1: 2·0.7 − 1 = 0.4.
    const float p = 2 * 0.7f - 1;
    EXPECT_EQ(Orvane::easeInOut(0.7f, EasingType::Elastic),
              0.5f * std::pow(2.0f, -10.0f * p) * std::sin((p - 0.1125f) * 6.2831855f / 0.45f) + 1.0f);
}

TEST(EasingFloatTest, BounceInOutSplitsAtHalf) {
    // 0.49 lies just below the split, so in-out must equal half of easeIn at 2·0.49 = 0.98.
    EXPECT_NEAR(Orvane::easeInOut(0.49f, EasingType::Bounce), 0.5f * Orvane::easeIn(0.98f, EasingType::Bounce), 1e-6f);
    EXPECT_NEAR(Orvane::easeInOut(0.5f, EasingType::Bounce), 0.5f, 1e-6f);
}

struct RangedCase {
    double x;
    double a;
    double b;
    double expected;
};

class RangedEasingTest : public ::testing::TestWithParam<RangedCase> {};

TEST_P(RangedEasingTest, LocatesEasesAndMapsBack) {
    const auto& c = GetParam();
    // Worked example: 15 between 10 and 20 sits at 0.5; Quad gives 0.25; mapping back gives 10 +
    // 0.25·10 = 12.5.
    EXPECT_DOUBLE_EQ(Orvane::easeIn(c.x, c.a, c.b, EasingType::Quad), c.expected);
}

// x outside the bounds clamps to the nearer end. Reversed bounds ease from a towards b: 15 between
// 20 and 10 sits at 0.5, Quad gives 0.25, and the result is 20 − 2.5 = 17.5. Equal bounds return
// that bound whatever x is.
INSTANTIATE_TEST_SUITE_P(Easing, RangedEasingTest,
                         ::testing::Values(RangedCase{15, 10, 20, 12.5}, RangedCase{5, 10, 20, 10},
                                           RangedCase{25, 10, 20, 20}, RangedCase{25, 20, 10, 20},
                                           RangedCase{5, 20, 10, 10}, RangedCase{15, 20, 10, 17.5},
                                           RangedCase{7, 3, 3, 3}, RangedCase{-7, 3, 3, 3}));

TEST(RangedEasingTest, OutAndInOutUseTheirOwnCurve) {
    EXPECT_DOUBLE_EQ(Orvane::easeOut(15.0, 10.0, 20.0, EasingType::Quad), 17.5);
    // 12.5 sits at 0.25; in-out Quad gives 0.5·easeIn(0.5) = 0.125, so the result is 10 + 1.25.
    // Cubic at 0.5 gives 0.125, which yields the same 11.25.
    EXPECT_DOUBLE_EQ(Orvane::easeInOut(12.5, 10.0, 20.0, EasingType::Quad), 11.25);
    EXPECT_FLOAT_EQ(Orvane::easeIn(15.0f, 10.0f, 20.0f, EasingType::Cubic), 11.25f);
}

}  // namespace
