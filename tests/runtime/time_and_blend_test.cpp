/*
 * Tests Common::Time::toHostTime, which truncates seconds to whole 1/50000ths toward zero, reduces
 * the fraction, clamps to plus or minus 2147483647/50000 and sends NaN to 0/1. It also tests
 * Common::blend_value, which blends by b * w + a * (1 - w) with rounding chosen by type. Integers
 * are truncated toward zero and clamped, and a NaN weight gives 0. Vectors blend per component,
 * colours round each term to float before adding, and rationals quantise each weight separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OrvaneStream.h"
#include "OrvaneTime.h"

namespace {

using Rational = boost::rational<int>;

TEST(HostTime, QuantisesToReducedFiftyThousandths) {
    const struct {
        double seconds;
        A_long value;
        A_u_long scale;
    } cases[] = {
        {0.123456, 1543, 12500},     // 6172 / 50000
        {0.0, 0, 1},                 {-0.0, 0, 1},
        {1.0 / 30.0, 833, 25000},    // 1666 / 50000: truncated, not rounded
        {-0.5, -1, 2},               {-0.123456, -1543, 12500},
        {0.00001, 0, 1},             // below one quantum
        {1e9, 2147483647, 50000},    // beyond 2^31 / 50000 s: clamped, not overflowed
        {-1e9, -2147483647, 50000},  {std::numeric_limits<double>::infinity(), 2147483647, 50000},
        {std::numeric_limits<double>::quiet_NaN(), 0, 1},
    };
    for (const auto& c : cases) {
        const A_Time t = Common::Time::toHostTime(c.seconds);
        EXPECT_EQ(t.value, c.value) << c.seconds;
        EXPECT_EQ(t.scale, c.scale) << c.seconds;
    }
    // Here 2.5 is 125000/50000, which reduces to 5/2.
    EXPECT_EQ(Common::Time::toRational(2.5), Rational(5, 2));
}

TEST(HostTime, DefaultsAreInfiniteResolutionAtOneThirtieth) {
    EXPECT_TRUE(Common::Time::INFINITE_TIME_RESOLUTION);
    EXPECT_EQ(Common::Time::TIME_RESOLUTION, 1.0 / 30.0);
}

TEST(BlendValue, ScalarTypesFollowTheirOwnRounding) {
    EXPECT_EQ(Common::blend_value(0.5, 1.0, 2.0), 1.5);
    // The weight w applies to the second value, so 0.25 gives 3 * 0.25 + 1 * 0.75 = 1.5.
    EXPECT_EQ(Common::blend_value(0.25, 1.0, 3.0), 3.0 * 0.25 + 1.0 * 0.75);
    EXPECT_EQ(Common::blend_value(0.5, 1, 2), 1);    // 1.5 truncated
    EXPECT_EQ(Common::blend_value(0.5, -1, -2), -1);  // toward zero
    // Blending the largest int with itself must not overflow.
    EXPECT_EQ(Common::blend_value(0.5, 2147483647, 2147483647), 2147483647);
    EXPECT_EQ(Common::blend_value(std::numeric_limits<double>::quiet_NaN(), 1, 2), 0);
    // With w = 1e300 the result is far beyond int and clamps to 2147483647.
    EXPECT_EQ(Common::blend_value(1e300, 1, 2), 2147483647);
    EXPECT_TRUE(Common::blend_value(0.9, true, false));
    EXPECT_FALSE(Common::blend_value(0.1, false, true));
    const float a = 0.1f, b = 0.7f;
    const double w = 1.0 / 3.0;
    // Float inputs are blended in double and rounded to float only once, at the end.
    EXPECT_EQ(Common::blend_value(w, a, b), static_cast<float>(double(b) * w + double(a) * (1.0 - w)));
}

TEST(BlendValue, VectorsBlendPerComponent) {
    const Orvane::Vector2<double> a2(1.0, -4.0), b2(3.0, 8.0);
    // The expected value is (1.5, -1): x = 3 * 0.25 + 1 * 0.75 and y = 8 * 0.25 - 4 * 0.75.
    EXPECT_EQ(Common::blend_value(0.25, a2, b2), Orvane::Vector2<double>(3.0 * 0.25 + 0.75, 8.0 * 0.25 - 4.0 * 0.75));
    const Orvane::Vector3<double> a3(0.1, 0.2, 0.3), b3(1.1, 1.2, 1.3);
    const double w = 0.7;
    EXPECT_EQ(Common::blend_value(w, a3, b3),
              Orvane::Vector3<double>(1.1 * w + 0.1 * (1.0 - w), 1.2 * w + 0.2 * (1.0 - w), 1.3 * w + 0.3 * (1.0 - w)));
}

TEST(BlendValue, ColourRoundsEachTermToFloatBeforeAdding) {
    const Orvane::Color<float> a(1.0f, 0.1f, 0.3f, 0.9f), b(0.5f, 0.7f, 0.2f, 0.05f);
    const double w = 0.3;
    // Each weighted term is rounded to float on its own, and the two floats are then added in
    // float.
    const auto channel = [w](float ca, float cb) {
        return static_cast<float>(double(cb) * w) + static_cast<float>(double(ca) * (1.0 - w));
    };
    const Orvane::Color<float> blended = Common::blend_value(w, a, b);
    // The Color constructor takes alpha first, so the expected colour lists the alpha channel
    // before red, green and blue.
    EXPECT_EQ(blended, Orvane::Color<float>(channel(a.alpha, b.alpha), channel(a.red, b.red),
                                            channel(a.green, b.green), channel(a.blue, b.blue)));
    // Rounding the sum once instead would give another float for this channel.
    EXPECT_NE(channel(0.01f, 0.02f), static_cast<float>(double(0.02f) * w + double(0.01f) * (1.0 - w)));
}

TEST(BlendValue, RationalWeightsAreTruncatedSeparately) {
    // w = 1/3: r(w) = 16666/50000 and r(1 - w) = 33333/50000 sum to 49999/50000.
    const double w = 1.0 / 3.0;
    // Because the two weights are truncated separately, blending 1 with 1 gives 49999/50000, not
    // 1.
    EXPECT_EQ(Common::blend_value(w, Rational(1), Rational(1)), Rational(49999, 50000));
    EXPECT_EQ(Common::blend_value(0.5, Rational(1, 2), Rational(3, 2)), Rational(1));
    // The exact result is 3 * 16666/50000 = 49998/50000, which reduces to 24999/25000.
    EXPECT_EQ(Common::blend_value(w, Rational(0), Rational(3)), Rational(3 * 16666, 50000));
}

TEST(BlendValue, RationalBlendNeverOverflows) {
    // Products of two fiftythousandths overflow int; results are exact where they fit ...
    const Rational a(100001, 50000), b(200003, 50000);
    const double w = 0.5;
    // The exact half sum is 300004/100000 = 75001/25000, yet 100001 * 50000 alone is already
    // beyond int.
    EXPECT_EQ(Common::blend_value(w, a, b), a * Rational(1, 2) + b * Rational(1, 2));
    // ... and quantised to 1/50000 where the exact fraction does not fit int.
    const Rational big(2147483647, 50000);
    const double w3 = 1.0 / 3.0;
    // big times 33333/50000, plus 7 times 16666/50000, over the common denominator 50000 squared =
    // 2.5e9. This is truncated to 1/50000 through toRational.
    const double exact = (2147483647.0 * 33333 + 7.0 * 16666 * 50000) / 2.5e9;
    EXPECT_EQ(Common::blend_value(w3, big, Rational(7)), Common::Time::toRational(exact));
    // A NaN weight gives 0 here as well.
    EXPECT_EQ(Common::blend_value(std::numeric_limits<double>::quiet_NaN(), big, big), Rational(0));
}

}  // namespace
