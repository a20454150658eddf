// The gradient noise: its table from a seed, its lattice, cells and period.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "Drawer/PerlinNoise.h"

namespace {

using Common::PerlinNoise;

// Seed 0 is pinned to eight fixed table entries and one fixed noise value, so any change to the
// seeding or to the gradient arithmetic fails here first.
TEST(PerlinNoiseTest, SeedZeroDrawsTheKnownPermutationAndValue) {
    const PerlinNoise perlin(0);
    const int expected[] = {94, 28, 149, 190, 137, 179, 170, 18};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(perlin.permutation()[i], expected[i]) << i;
    // The value is compared exactly, with no tolerance.
    EXPECT_EQ(perlin.noise(0.5, 0.5, 0.5), -0.125);
}

TEST(PerlinNoiseTest, TableIsAPermutationRepeatedOnce) {
    // The seeds include negative ones and the most negative int, so seeding has to cope with the
    // whole int range.
    for (int seed : {0, 1, -1, 12345, std::numeric_limits<int>::min()}) {
        const PerlinNoise perlin(seed);
        const auto& p = perlin.permutation();
        // 256 distinct entries, each checked to lie in 0 to 255, can only be every value from 0 to
        // 255 once.
        EXPECT_EQ(std::set<int>(p.begin(), p.begin() + 256).size(), 256u) << seed;
        for (int i = 0; i < 256; ++i) {
            ASSERT_GE(p[i], 0);
            ASSERT_LE(p[i], 255);
            // Entry i + 256 must equal entry i, so the 512-entry table is the 256-entry
            // permutation written twice.
            ASSERT_EQ(p[i + 256], p[i]) << seed << " " << i;
        }
    }
}

TEST(PerlinNoiseTest, SameSeedSameNoiseOtherSeedOtherTable) {
    const PerlinNoise a(7), b(7), c(8);
    EXPECT_EQ(a.permutation(), b.permutation());
    // Only seeds 7 and 8 are compared, so this checks that one neighbouring seed changes the
    // table.
    EXPECT_NE(a.permutation(), c.permutation());
    EXPECT_EQ(a.noise(1.3, -2.7, 0.4), b.noise(1.3, -2.7, 0.4));
}

TEST(PerlinNoiseTest, LatticePointsGiveExactlyZero) {
    const PerlinNoise perlin(3);
    const double points[][3] = {{0, 0, 0}, {3, -7, 12}, {255, 256, -1}, {-300, 1000, 5}};
    // Integer coordinates give exactly 0 in any cell, including negative coordinates and
    // coordinates past 255.
    for (const auto& p : points) EXPECT_EQ(perlin.noise(p[0], p[1], p[2]), 0.0);
}

TEST(PerlinNoiseTest, NegativeCoordinatesUseTheFlooredCell) {
    // x = -0.25: cell -1 AND 255 = 255 with fraction 0.75, which x = 255.75 has too.
    const PerlinNoise perlin(11);
    EXPECT_EQ(perlin.noise(-0.25, 0.3, 0.6), perlin.noise(255.75, 0.3, 0.6));
    EXPECT_EQ(perlin.noise(0.3, -0.25, 0.6), perlin.noise(0.3, 255.75, 0.6));
    EXPECT_EQ(perlin.noise(0.3, 0.6, -0.25), perlin.noise(0.3, 0.6, 255.75));
}

TEST(PerlinNoiseTest, RepeatsEvery256AlongEachAxis) {
    const PerlinNoise perlin(5);
    const double v = perlin.noise(1.37, 2.21, 0.83);
    // A sample that is already 0 would pass the period checks trivially.
    EXPECT_NE(v, 0.0);
    // The tolerance allows for the bits of the fraction that adding 256 to 1.37 rounds away.
    EXPECT_NEAR(perlin.noise(1.37 + 256, 2.21, 0.83), v, 1e-12);
    EXPECT_NEAR(perlin.noise(1.37, 2.21 - 256, 0.83), v, 1e-12);
    // 512 is two periods.
    EXPECT_NEAR(perlin.noise(1.37, 2.21, 0.83 + 512), v, 1e-12);
}

TEST(PerlinNoiseTest, CellsBeyondTheIntegerRangeAreCellZeroAndNaNStaysNaN) {
    const PerlinNoise perlin(9);
    // 1e10 + 0.5 and -1e12 + 0.25 are exact doubles, so their fractions are exactly 0.5 and 0.25,
    // and their cells, far outside the int range, must act as cell 0.
    EXPECT_EQ(perlin.noise(1e10 + 0.5, 0.25, 0.75), perlin.noise(0.5, 0.25, 0.75));
    EXPECT_EQ(perlin.noise(0.5, -1e12 + 0.25, 0.75), perlin.noise(0.5, 0.25, 0.75));
    // NaN and infinity come out as NaN rather than as a clamped value.
    EXPECT_TRUE(std::isnan(perlin.noise(std::nan(""), 0.25, 0.75)));
    EXPECT_TRUE(std::isnan(perlin.noise(0.5, std::numeric_limits<double>::infinity(), 0.75)));
}

}  // namespace
