/*
 * Tests Common::PointLayout. Each fixture test first calls prepare, which fills LayoutCounts from
 * numberX. row and copy then give identities, lookup indices and divisors. childTime, position and
 * copyRotation turn these into a copy's time, place and angle. The binding order and
 * Common::repeaterAxisCount are checked at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Atom/PointLayout.h"
#include "Atom/Range.h"

namespace {

using Orvane::Vector2;

class PointLayoutTest : public testing::Test {
protected:
    // Five copies around (320, 240), with delays of 0.1 s per main order step and 0.25 s per x
    // step, at full resolution.
    void SetUp() override {
        layout.center = {320.0, 240.0};
        layout.numberX = 5;
        layout.delay = 0.1;
        layout.delayX = 0.25;
        sp.downsample = {1.0, 1.0};
    }
    Common::LayoutCounts prepare() {
        Common::LayoutCounts counts;
        // prepare must return 0. This uses EXPECT because ASSERT needs a function that returns
        // void.
        EXPECT_EQ(layout.prepare(0.0, sp, counts), 0);
        return counts;
    }

    Common::PointLayout layout;
    Common::StaticParameters sp;
};

TEST_F(PointLayoutTest, OneRowOfNumberXCopies) {
    const Common::LayoutCounts counts = prepare();
    // With one row, main, x and columns all equal numberX.
    EXPECT_EQ(counts.main, 5);
    EXPECT_EQ(counts.x, 5);
    EXPECT_EQ(counts.rows, 1);
    EXPECT_EQ(counts.columns, 5);
}

TEST_F(PointLayoutTest, NoCopiesBelowOne) {
    for (int n : {0, -3}) {
        layout.numberX = n;
        // Zero and negative counts leave no column.
        EXPECT_LT(prepare().columns, 1) << n;
    }
}

TEST_F(PointLayoutTest, CountsAboveTheValidMaximumAreLimited) {
    // INT_MAX is held to kMaxNumber.
    layout.numberX = 2147483647;
    const Common::LayoutCounts counts = prepare();
    EXPECT_EQ(counts.main, Common::PointLayout::kMaxNumber);
    EXPECT_EQ(counts.columns, Common::PointLayout::kMaxNumber);
}

TEST_F(PointLayoutTest, CopyIdentitiesAreTheSlotIndex) {
    prepare();
    const Common::LayoutRow row = layout.row(0);
    EXPECT_EQ(row.identity, 0);
    for (int k = 0; k < 5; ++k) {
        const Common::LayoutCopy c = layout.copy(row, k);
        EXPECT_EQ(c.identity, k);
        EXPECT_EQ(c.lookupMain, k);
        EXPECT_EQ(c.lookupX, k);
        EXPECT_EQ(c.colorIndex, k);
        EXPECT_EQ(c.colorCount, 5);
    }
}

TEST_F(PointLayoutTest, LastOrderPositionSamplesBelowTheRangeEnd) {
    prepare();
    const Common::LayoutCopy last = layout.copy(layout.row(0), 4);
    const Common::Range range{1.0, 2.0};
    // Position 4 over the divisor gives 0.8, so the last of five copies samples 1 + 0.8 * 2 = 2.6
    // and never reaches the end at 3.
    EXPECT_EQ(range.at(4 / last.divisorMain), 1.0 + 0.8 * 2.0);
    EXPECT_EQ(range.at(4 / last.divisorX), 1.0 + 0.8 * 2.0);
    EXPECT_EQ(range.at(0 / last.divisorMain), 1.0);
}

// Five copies with "Delay(sec)" 0.1: Normal order runs them at t .. t - 0.4, Inverse reverses.
struct DelayCase {
    const char* name;
    std::vector<int> order;  // main order position of copies 0..4
    std::vector<double> childTimes;
};

class PointLayoutDelays : public PointLayoutTest, public testing::WithParamInterface<DelayCase> {};

TEST_P(PointLayoutDelays, FollowTheMainOrder) {
    // Only the main delay counts here.
    layout.delayX = 0.0;
    prepare();
    const double t = 2.0;
    for (int k = 0; k < 5; ++k) {
        // The main and x positions are the same, and the third is 0.
        const Common::OrderPositions o{GetParam().order[std::size_t(k)], GetParam().order[std::size_t(k)], 0};
        EXPECT_EQ(layout.childTime(t, o, 0.0), GetParam().childTimes[std::size_t(k)]) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, PointLayoutDelays,
                         testing::Values(DelayCase{"Normal",
                                                   {0, 1, 2, 3, 4},
                                                   {2.0 - 0 * 0.1, 2.0 - 1 * 0.1, 2.0 - 2 * 0.1, 2.0 - 3 * 0.1,
                                                    2.0 - 4 * 0.1}},
                                         DelayCase{"Inverse",
                                                   {4, 3, 2, 1, 0},
                                                   {2.0 - 4 * 0.1, 2.0 - 3 * 0.1, 2.0 - 2 * 0.1, 2.0 - 1 * 0.1,
                                                    2.0 - 0 * 0.1}}),
                         [](const testing::TestParamInfo<DelayCase>& info) { return info.param.name; });

TEST_F(PointLayoutTest, ChildTimeSubtractsDelaysThenScatterInOrder) {
    prepare();
    const double t = 1.0;
    // 1 - 0.3 - 0.25 - 0.07 = 0.38: the main delay, then the x delay, then the scatter argument.
    EXPECT_EQ(layout.childTime(t, {3, 1, 0}, 0.07), t - 3 * 0.1 - 1 * 0.25 - 0.07);
    EXPECT_EQ(layout.childTime(t, {-2, 0, 0}, 0.0), t + 0.2);  // negative positions move copies ahead
}

struct PositionCase {
    const char* name;
    Vector2<double> downsample;
    Vector2<double> offset;
    Vector2<double> expected;
};

class PointLayoutPositions : public PointLayoutTest, public testing::WithParamInterface<PositionCase> {};

TEST_P(PointLayoutPositions, CentrePlusOffsetTimesDownsample) {
    sp.downsample = GetParam().downsample;
    prepare();
    const Common::LayoutRow row = layout.row(0);
    EXPECT_EQ(layout.position(row, layout.copy(row, 2), GetParam().offset), GetParam().expected);
}

// Traces: (320 + 10) * 0.5 = 165 and 240 * 0.5 = 120. The anamorphic case scales x by 0.5 and y by
// 0.25, giving (160, 60).
INSTANTIATE_TEST_SUITE_P(
    Records, PointLayoutPositions,
    testing::Values(PositionCase{"FullResolution", {1, 1}, {0, 0}, {320, 240}},
                    PositionCase{"ScatterOffset", {1, 1}, {-20, 5}, {300, 245}},
                    PositionCase{"HalfResolution", {0.5, 0.5}, {10, 0}, {165, 120}},
                    PositionCase{"AnamorphicDownsample", {0.5, 0.25}, {0, 0}, {160, 60}}),
    [](const testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

TEST_F(PointLayoutTest, AddsNoRotationOfItsOwn) {
    prepare();
    const Common::LayoutRow row = layout.row(0);
    // The given 0.3 comes back unchanged.
    EXPECT_EQ(layout.copyRotation(row, layout.copy(row, 1), 0.3), 0.3);
}

TEST_F(PointLayoutTest, BindsDelayBeforeCentreAndStopsAtTheFirstError) {
    std::vector<int> bound;
    int failAt = -1;
    // The binder records each index it is asked for and fails with 9 at failAt.
    Common::LayoutBinderOf binder([&](int index, auto& member, auto) {
        (void)member;
        bound.push_back(index);
        return index == failAt ? 9 : 0;
    });
    EXPECT_EQ(layout.bind(40, binder), 0);
    // With base 40, the members are bound as 60, 41, 61, 62.
    EXPECT_EQ(bound, (std::vector<int>{60, 41, 61, 62}));
    bound.clear();
    failAt = 41;
    EXPECT_EQ(layout.bind(40, binder), 9);
    // A failure at 41 returns its 9, and nothing after it is bound.
    EXPECT_EQ(bound, (std::vector<int>{60, 41}));
}

struct AxisCase {
    int type;
    int axes;
};

TEST(RepeaterAxisCount, TwoForCircleAndGridOneForTheRestZeroOutside) {
    // Of the sampled types, 4, 10 and 11 have two axes, the others from 0 to 14 have one, and -1,
    // 15 and 1000 have none.
    const AxisCase cases[] = {{0, 1}, {1, 1}, {3, 1}, {4, 2}, {5, 1}, {9, 1}, {10, 2},
                              {11, 2}, {12, 1}, {14, 1}, {15, 0}, {-1, 0}, {1000, 0}};
    for (const AxisCase& c : cases) {
        EXPECT_EQ(Common::repeaterAxisCount(c.type), c.axes) << c.type;
    }
}

}  // namespace
