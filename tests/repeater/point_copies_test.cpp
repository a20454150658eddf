/*
 * Checks what a repeater with one atom element hands the child for each point copy: the time, the
 * matrix and the transform and draw parameters, as recorded in the fixture's draw log. Each test
 * sets parameters, calls startCommand, adjusts tp, dp or sp, builds the repeater with atomForm and
 * draws it. draw returns 0 on success, and log then holds one entry per drawn copy. Delays,
 * orders, visibility, the downsampled centre and the order of matrix composition are each checked
 * against values worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "Atom/RepeaterOrder.h"
#include "support/repeater_fixture.h"

namespace {

using namespace RepeaterTest;

class PointCopies : public RepeaterFixture {
protected:
    // Five copies 0.1 s apart, so each copy's time shows where it falls in the order.
    void SetUp() override {
        addAtomElement();
        set(kNumberX, {5});
        set(kDelay, {0.1});
    }
};

// With one copy and no transition the copy adds nothing, so the caller's time, matrix, tp and dp
// must reach the child untouched.
TEST_F(PointCopies, OneCopyAtTheCentreDrawsTheChildUnchanged) {
    set(kNumberX, {1});
    startCommand();
    auto repeater = atomForm();
    const Orvane::Matrix3<double> m = Orvane::translation(Orvane::Vector2<double>(5.0, -7.0));
    tp = {0.5, -2.0, 1.5, 0.25, 0.75};
    dp = {{12.0f, 0.5f, 2.0f, 0.0f}, {0.5f, 0.1f, 0.2f, 0.3f}, {1.0f, 0.4f, 0.5f, 0.6f}, 9};
    ASSERT_EQ(draw(*repeater, 2.5, m), 0);
    ASSERT_EQ(log.size(), 1u);
    const Draw& d = log[0];
    EXPECT_EQ(d.t, 2.5);
    EXPECT_EQ(d.m, m);
    EXPECT_EQ(d.tp.scaleX, 0.5);
    EXPECT_EQ(d.tp.scaleY, -2.0);
    EXPECT_EQ(d.tp.graphicScale, 1.5);
    EXPECT_EQ(d.tp.rotation, 0.25);
    EXPECT_EQ(d.tp.opacity, 0.75);
    EXPECT_EQ(d.dp.hls, dp.hls);
    EXPECT_EQ(d.dp.color, dp.color);
    EXPECT_EQ(d.dp.light, dp.light);
    EXPECT_EQ(d.dp.seed, 9);
}

// Five copies with "Delay(sec)" 0.1: copy k runs at t - (its main order position) x 0.1.
struct OrderCase {
    const char* name;
    // Value written to kOrder; 0 lies outside the named modes and is expected to act as mode 1.
    int mode;
    int seed;
    std::vector<int> positions;  // main order position of copies 0..4
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class PointCopyOrders : public PointCopies, public testing::WithParamInterface<OrderCase> {};

TEST_P(PointCopyOrders, DelayFollowsTheOrderAndOrderOneReversesTheVisit) {
    const OrderCase& c = GetParam();
    set(kOrder, {double(c.mode)});
    set(kOrder + Order::kSeed, {double(c.seed)});
    std::vector<double> expected;
    // At draw time 1.0, Inverse gives copy 0 position 4, so it runs at 1.0 - 0.4 = 0.6.
    for (int o : c.positions) expected.push_back(1.0 - o * 0.1);
    for (int spOrder : {0, 1}) {
        startCommand();
        log.clear();
        // sp.order 1 makes the repeater visit the copies last to first. The log is reversed before
        // comparing because the times themselves must not change.
        sp.order = spOrder;
        auto repeater = atomForm();
        ASSERT_EQ(draw(*repeater, 1.0), 0);
        std::vector<double> times = drawTimes();
        if (spOrder == 1) std::reverse(times.begin(), times.end());
        EXPECT_EQ(times, expected) << "sp.order " << spOrder;
    }
}

// Builds the same table the repeater is expected to take its Random order from, so the case needs
// no fixed permutation.
std::vector<int> randomPositions(int seed) {
    std::vector<int> table;
    Common::randomOrderTable(5, seed, {}, table);
    return table;
}

INSTANTIATE_TEST_SUITE_P(Repeater, PointCopyOrders,
                         testing::Values(OrderCase{"Normal", 1, 0, {0, 1, 2, 3, 4}},
                                         OrderCase{"Inverse", 2, 0, {4, 3, 2, 1, 0}},
                                         OrderCase{"Random", 3, 7, randomPositions(7)},
                                         OrderCase{"RandomOtherSeed", 3, 12345, randomPositions(12345)},
                                         OrderCase{"OutOfRangeIsNormal", 0, 0, {0, 1, 2, 3, 4}}),
                         [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// With orderX 2 copy 0 comes last in X: at 3.0 it runs 4 × 0.25 = 1.0 earlier, at 2.0, and copy 4
// runs at 3.0.
TEST_F(PointCopies, DelayXFollowsOrderX) {
    set(kDelay, {0.0});
    set(kDelayX, {0.25});
    set(kOrderX, {2.0});
    startCommand();
    auto repeater = atomForm();
    ASSERT_EQ(draw(*repeater, 3.0), 0);
    EXPECT_EQ(drawTimes(), (std::vector<double>{3.0 - 4 * 0.25, 3.0 - 3 * 0.25, 3.0 - 2 * 0.25, 3.0 - 1 * 0.25, 3.0}));
}

// A delay of -0.5 makes copy k run at 0.0 - k × (-0.5), so copy 4 runs two seconds ahead.
TEST_F(PointCopies, NegativeDelaysMoveCopiesAhead) {
    set(kDelay, {-0.5});
    startCommand();
    auto repeater = atomForm();
    ASSERT_EQ(draw(*repeater, 0.0), 0);
    EXPECT_EQ(drawTimes(), (std::vector<double>{0.0, 0.5, 1.0, 1.5, 2.0}));
}

// Each case hides every copy a different way; draw still returns 0 but logs nothing. A scaleX of
// -5e-7 counts as zero, not as a mirrored copy.
TEST_F(PointCopies, NothingVisibleDrawsNothing) {
    const struct {
        const char* name;
        int numberX;
        double scaleX;
        double opacity;
    } cases[] = {{"NoCopies", 0, 1.0, 1.0}, {"ZeroScaleX", 5, 0.0, 1.0}, {"TinyScaleX", 5, -5e-7, 1.0},
                 {"ZeroOpacity", 5, 1.0, 0.0}};
    for (const auto& c : cases) {
        set(kNumberX, {double(c.numberX)});
        startCommand();
        log.clear();
        tp.scaleX = c.scaleX;
        tp.opacity = c.opacity;
        auto repeater = atomForm();
        EXPECT_EQ(draw(*repeater), 0) << c.name;
        EXPECT_TRUE(log.empty()) << c.name;
    }
}

// "Repeater Center" moved by (10, 0) layer pixels at half resolution moves every copy by 5.
TEST_F(PointCopies, CentreIsScaledByTheDownsample) {
    set(kCenter, {kCentre + 10.0, kCentre});
    startCommand(1.0, 1);
    // Halving the resolution halves the 10-pixel centre offset to 5, and all five copies get that
    // same translation.
    sp.downsample = {0.5, 0.5};
    auto repeater = atomForm();
    ASSERT_EQ(draw(*repeater), 0);
    ASSERT_EQ(log.size(), 5u);
    for (const Draw& d : log) {
        EXPECT_EQ(d.m, Orvane::translation(Orvane::Vector2<double>(5.0, 0.0)));
    }
}

// A child point is moved to the layer centre's frame, turned, scaled, placed at the copy's
// position and only then handed through the incoming matrix.
TEST_F(PointCopies, CopyMatrixComposesInOrderBeforeTheIncomingMatrix) {
    set(kNumberX, {1});
    set(kCenter, {kCentre + 5.0, kCentre});
    set(kTransition + Transition::kRotation, {90.0});
    set(kTransition + Transition::kScale, {200.0});
    startCommand();
    auto repeater = atomForm();
    // The expected 37 × 2 + 1 and 52 - 3 show that M scales before it translates and that the copy
    // matrix acts on the point before M.
    const Orvane::Matrix3<double> m =
        Orvane::scaling(Orvane::Vector2<double>(2.0, 1.0)) * Orvane::translation(Orvane::Vector2<double>(1.0, -3.0));
    ASSERT_EQ(draw(*repeater, 1.0, m), 0);
    ASSERT_EQ(log.size(), 1u);
    // (10, 0) from the centre turns to (0, 10), scales to (0, 20), lands at (37, 52), then M.
    const Orvane::Vector2<double> p = Orvane::transformPoint(log[0].m, Orvane::Vector2<double>(kCentre + 10.0, kCentre));
    EXPECT_NEAR(p.x, 37.0 * 2.0 + 1.0, 1e-12);
    EXPECT_NEAR(p.y, 52.0 - 3.0, 1e-12);
}

}  // namespace
