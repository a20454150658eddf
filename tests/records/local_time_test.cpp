/*
 * Tests Common::calculateLocalTime, which turns a phase into the layer time kIn + f * kDuration.
 * Loop type 1 uses the phase as it is, and type 2 wraps phase times loop into [0, 1). Type 3 runs
 * forward and back over a period of 2. Type 4 takes f from a hash of the index and the summed
 * seeds. Types 0 and 5, and phases that are not finite, give kIn. A local copy of the hash also
 * checks Common::hashRandom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OrvaneHashRandom.h"
#include "Sprite/LocalTime.h"

namespace {

using Common::MoleculeDetails;

// Times map into the layer's span from 2 s to 6 s.
constexpr double kIn = 2.0;
constexpr double kDuration = 4.0;

MoleculeDetails details(int loopType, double loop, bool randomize = false, int startTimeSeed = 0) {
    return MoleculeDetails{loopType, loop, randomize, startTimeSeed};
}

struct LocalTimeCase {
    const char* name;
    int loopType;
    double phase;
    double loop;
    double expected;  // seconds
};

class LocalTimeTable : public testing::TestWithParam<LocalTimeCase> {};

TEST_P(LocalTimeTable, MapsPhaseIntoTheRange) {
    const LocalTimeCase& c = GetParam();
    EXPECT_DOUBLE_EQ(Common::calculateLocalTime(c.phase, kIn, kDuration, 3, 7, details(c.loopType, c.loop)),
                     c.expected);
}

// Traces: for loop, 0.75 * 2 = 1.5 wraps to 0.5 and -0.25 wraps to 0.75. For pingpong, 1.5 comes
// back to 0.5, 1.0 stays at the end, and 2.0 is back at the start.
INSTANTIATE_TEST_SUITE_P(
    Records, LocalTimeTable,
    testing::Values(LocalTimeCase{"OneShotIsNotClamped", 1, 1.5, 1.0, kIn + 1.5 * kDuration},
                    LocalTimeCase{"OneShotBeforeBirth", 1, -0.5, 1.0, kIn - 0.5 * kDuration},
                    LocalTimeCase{"LoopEndWrapsToInPoint", 2, 1.0, 1.0, kIn},
                    LocalTimeCase{"LoopTwiceOverLife", 2, 0.75, 2.0, kIn + 0.5 * kDuration},
                    LocalTimeCase{"LoopNegativePhaseWraps", 2, -0.25, 1.0, kIn + 0.75 * kDuration},
                    LocalTimeCase{"PingpongOnTheWayBack", 3, 1.5, 1.0, kIn + 0.5 * kDuration},
                    LocalTimeCase{"PingpongTurnsAtTheEnd", 3, 1.0, 1.0, kIn + kDuration},
                    LocalTimeCase{"PingpongNegativePhase", 3, -0.25, 1.0, kIn + 0.25 * kDuration},
                    LocalTimeCase{"PingpongFullCycle", 3, 2.0, 1.0, kIn},
                    LocalTimeCase{"UnknownTypeZero", 0, 0.6, 1.0, kIn},
                    LocalTimeCase{"UnknownTypeFive", 5, 0.6, 1.0, kIn},
                    LocalTimeCase{"LoopNotFiniteCountsAsZero", 2, std::numeric_limits<double>::infinity(), 1.0,
                                  kIn},
                    LocalTimeCase{"PingpongNaNCountsAsZero", 3, std::numeric_limits<double>::quiet_NaN(), 1.0,
                                  kIn}),
    [](const testing::TestParamInfo<LocalTimeCase>& info) { return info.param.name; });

// The fractional part of a scaled sine, taken as v - floor(v).
double hash(double index, int seed) {
    const double v = std::sin((index + 0.5) * 12.9898 + (seed + 0.5) * 78.233) * 43758.5453;
    return v - std::floor(v);
}

TEST(LocalTime, RandomSamplingDependsOnIndexAndSeedOnly) {
    const MoleculeDetails random = details(4, 1.0, false, 11);
    // Seed 7 plus startTimeSeed 11 gives 18; neither the phase nor randomize enters the result.
    const double expected = kIn + hash(3, 7 + 11) * kDuration;
    for (double phase : {0.0, 0.3, 5.0}) {
        EXPECT_EQ(Common::calculateLocalTime(phase, kIn, kDuration, 3, 7, random), expected);
    }
    EXPECT_EQ(Common::calculateLocalTime(0.0, kIn, kDuration, 3, 7, details(4, 1.0, true, 11)), expected);
    // Changing the index from 3 to 4 changes the sampled point.
    EXPECT_NE(Common::calculateLocalTime(0.0, kIn, kDuration, 4, 7, random), expected);
}

TEST(LocalTime, IndicesPastTwoToThe31KeepTheirOwnRandomPoint) {
    const MoleculeDetails random = details(4, 1.0, false, 0);
    const long long index = (1LL << 31) + 5;  // an int would wrap to a negative index
    EXPECT_EQ(Common::calculateLocalTime(0.0, kIn, kDuration, index, 7, random),
              kIn + hash(static_cast<double>(index), 7) * kDuration);
}

TEST(LocalTime, RandomStartShiftsLoopAndPingpongByTheHash) {
    const double h = hash(5, 20 + 1);
    // The hash shifts the phase before the loop wrap. For pingpong, the shifted phase is folded
    // back once it goes above 1.
    const double loop = std::fmod(0.25 + h, 1.0);
    EXPECT_EQ(Common::calculateLocalTime(0.25, kIn, kDuration, 5, 20, details(2, 1.0, true, 1)), kIn + loop * kDuration);
    double pingpong = std::fmod(0.25 + h, 2.0);
    if (pingpong >= 1.0) pingpong = 2.0 - pingpong;
    EXPECT_EQ(Common::calculateLocalTime(0.25, kIn, kDuration, 5, 20, details(3, 1.0, true, 1)),
              kIn + pingpong * kDuration);
}

TEST(LocalTime, SeedSumWrapsLikeTheHostsInts) {
    const int big = std::numeric_limits<int>::max();
    // The sum INT_MAX + 1 is expected to wrap to INT_MIN.
    const double expected = kIn + hash(0, std::numeric_limits<int>::min()) * kDuration;
    EXPECT_EQ(Common::calculateLocalTime(0.0, kIn, kDuration, 0, big, details(4, 1.0, false, 1)), expected);
}

TEST(HashRandom, MatchesTheFormulaAndStaysInTheUnitInterval) {
    for (int i = -3; i < 50; ++i) {
        // Negative indices are included, each with seed 2i + 1.
        const double h = Common::hashRandom(i, 2 * i + 1);
        EXPECT_EQ(h, hash(i, 2 * i + 1));
        EXPECT_GE(h, 0.0);
        EXPECT_LT(h, 1.0);
    }
}

}  // namespace
