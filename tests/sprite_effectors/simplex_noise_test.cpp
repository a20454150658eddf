// The 4-D simplex noise: its seeding, reference values in every kind of cell, zeros on the
// lattice, continuity across cell faces, and coordinates it cannot place.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OpenSimplexNoise/OpenSimplexNoise.h"

namespace {

// Tests OSN::Noise<4> directly: its seeded permutation, fixed reference values, zeros at the
// origin and on lattice points, smoothness and inputs that are not finite or are huge. kSquish is
// (sqrt 5 - 1) / 4; adding it times the coordinate sum to each coordinate of a lattice point gives
// the input the lattice test expects to sit on that point.
constexpr double kSquish = 0.30901699437494745;

TEST(SimplexNoise, SeedsThePermutation) {
    const OSN::Noise<4> zero(0), one(1);
    // Pinned first eight entries for seeds 0 and 1.
    const int firstOfZero[] = {254, 50, 92, 24, 36, 10, 190, 16};
    const int firstOfOne[] = {33, 221, 255, 106, 55, 126, 129, 158};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(zero.perm[i], firstOfZero[i]) << i;
        EXPECT_EQ(one.perm[i], firstOfOne[i]) << i;
    }
    // A permutation: every value once.
    std::array<int, 256> seen{};
    // seen.at throws on a value outside 0..255, and each count must end at 1.
    for (int v : OSN::Noise<4>(-123456789).perm) ++seen.at(v);
    for (int n : seen) EXPECT_EQ(n, 1);
}

struct ValueCase {
    const char* name;
    std::int64_t seed;
    double x, y, z, w;
    double value;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class SimplexValue : public testing::TestWithParam<ValueCase> {};

TEST_P(SimplexValue, TwelveDigits) {
    const ValueCase& c = GetParam();
    const double v = OSN::Noise<4>(c.seed).eval(c.x, c.y, c.z, c.w);
    // Relative tolerance of 1e-11 of the expected value.
    EXPECT_NEAR(v, c.value, std::fabs(c.value) * 1e-11);
}

INSTANTIATE_TEST_SUITE_P(Reference, SimplexValue,
                         testing::Values(ValueCase{"Seed0RegionA", 0, 0.5, 0.25, -0.75, 1.5, 0.232967268422},
                                         ValueCase{"Seed0RegionD", 0, 1, 2, 3, 4, -0.0541751004990},
                                         ValueCase{"Seed1RegionA", 1, 0.5, 0.25, -0.75, 1.5, 0.332303513795},
                                         ValueCase{"Seed1RegionD", 1, 1, 2, 3, 4, -0.0914129106978}),
                         [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(SimplexNoise, ZeroAtTheOriginForEverySeed) {
    // Includes the lowest int64 seed.
    for (std::int64_t seed : {std::int64_t(0), std::int64_t(1), std::int64_t(-7), std::numeric_limits<std::int64_t>::min()}) {
        EXPECT_EQ(OSN::Noise<4>(seed).eval(0.0, 0.0, 0.0, 0.0), 0.0) << seed;
    }
}

TEST(SimplexNoise, NearZeroOnTheLattice) {
    const OSN::Noise<4> noise(3);
    const int lattice[][4] = {{1, 2, 0, -1}, {-3, 5, 7, 2}, {10, -10, 4, 4}};
    for (const auto& v : lattice) {
        // For {1, 2, 0, -1} the sum is 2, so each coordinate is raised by about 0.618.
        const double shift = kSquish * (v[0] + v[1] + v[2] + v[3]);
        EXPECT_NEAR(noise.eval(v[0] + shift, v[1] + shift, v[2] + shift, v[3] + shift), 0.0, 1e-9);
    }
}

TEST(SimplexNoise, BoundedAndContinuousAcrossCells) {
    const OSN::Noise<4> noise(11);
    double previous = noise.eval(-3.0, 0.3, 0.7, 1.1);
    // 6000 steps of 0.001 take x from -3 to 3; each value must stay within 1 and move less than
    // 0.02 from the last.
    for (int i = 1; i <= 6000; ++i) {
        const double x = -3.0 + i * 0.001;  // crosses negative and positive whole stretched coordinates
        const double v = noise.eval(x, 0.3, 0.7, 1.1);
        ASSERT_LE(std::fabs(v), 1.0) << x;
        ASSERT_LT(std::fabs(v - previous), 0.02) << x;
        previous = v;
    }
}

// NaN, infinity and 1e300 give exactly 0 instead of a non-finite result.
TEST(SimplexNoise, CoordinatesItCannotPlaceGiveZero) {
    const OSN::Noise<4> noise(0);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(noise.eval(std::nan(""), 0.0, 0.0, 0.0), 0.0);
    EXPECT_EQ(noise.eval(0.0, inf, 0.0, 0.0), 0.0);
    EXPECT_EQ(noise.eval(0.0, 0.0, 1e300, 0.0), 0.0);
}

}  // namespace
