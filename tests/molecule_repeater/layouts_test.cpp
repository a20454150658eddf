// Where the Point, Line and Grid layouts put their instances and when they run them, seen
// through the sprites of a recording child.
#include <gtest/gtest.h>

#include "Sprite/SpriteLayoutRepeater.h"
#include "generator_fixture.h"
#include "sim/faults.h"

namespace {

using namespace MoleculeRepeaterTest;

class LayoutsTest : public GeneratorFixture {};

TEST_F(LayoutsTest, GridThreeByThreeSpansTheDefaultSizes) {
    set(kType, {12});
    set(kNumberX, {3});
    set(kNumberY, {3});
    const std::vector<Orvane::Vector3<double>> expected = {
        {-200, -150, 0}, {0, -150, 0}, {200, -150, 0}, {-200, 0, 0}, {0, 0, 0},
        {200, 0, 0},     {-200, 150, 0}, {0, 150, 0}, {200, 150, 0}};
    EXPECT_EQ(offsets(generate()), expected);
}

TEST_F(LayoutsTest, LineOfFiveRunsDiagonallyThroughTheFrame) {
    set(kType, {3});
    set(kNumberX, {5});
    const std::vector<Orvane::Vector3<double>> expected = {
        {-200, -150, -150}, {-100, -75, -75}, {0, 0, 0}, {100, 75, 75}, {200, 150, 150}};
    EXPECT_EQ(offsets(generate()), expected);
}

// The linear index runs along X, then Y, then Z; with a main delay of 1 s it is the time shift.
TEST_F(LayoutsTest, GridTwoByTwoByTwoLinearIndices) {
    set(kType, {12});
    for (int n : std::initializer_list<int>{kNumberX, kNumberY, kNumberZ}) set(n, {2});
    set(kDelay, {1.0});
    const auto sprites = generate(10.0);
    ASSERT_EQ(sprites.size(), 8u);
    for (std::size_t l = 0; l < sprites.size(); ++l) {
        const Orvane::Vector3<double> o = sprites[l].position - point;
        const int k = o.x > 0, j = o.y > 0, i = o.z > 0;
        EXPECT_EQ(child->calls[l].time, 10.0 - double((i * 2 + j) * 2 + k)) << l;
    }
    EXPECT_EQ(childTimes()[1], 9.0);  // (1, 0, 0)
    EXPECT_EQ(childTimes()[2], 8.0);  // (0, 1, 0)
    EXPECT_EQ(childTimes()[4], 6.0);  // (0, 0, 1)
}

TEST_F(LayoutsTest, EvenRowOffsetShiftsOddRowsByAFractionOfAColumnStep) {
    set(kType, {12});
    set(kNumberX, {2});
    set(kNumberY, {3});
    set(kEvenRowOffset, {50.0});
    const auto o = offsets(generate());
    ASSERT_EQ(o.size(), 6u);
    EXPECT_EQ(o[0].x, -200.0);
    EXPECT_EQ(o[2].x, 0.0);  // row 1: half of the 400 step
    EXPECT_EQ(o[4].x, -200.0);
}

// Each axis of the grid takes its own delay along its own order.
TEST_F(LayoutsTest, GridDelaysFollowTheirAxisOrders) {
    set(kType, {12});
    set(kNumberY, {2});
    set(kNumberZ, {2});
    set(kDelayY, {0.5});
    set(kDelayZ, {2.0});
    set(kOrderZ, {2.0});  // Inverse
    generate(10.0);
    EXPECT_EQ(childTimes(), (std::vector<double>{8.0, 7.5, 10.0, 9.5}));
}

struct TimingCase {
    const char* name;
    int type, number, order;
    double delay, delayX;
    std::vector<double> times;
};

class LayoutTiming : public LayoutsTest, public testing::WithParamInterface<TimingCase> {};

TEST_P(LayoutTiming, ChildRunsAtTheOrderedDelays) {
    const TimingCase& c = GetParam();
    set(kType, {double(c.type)});
    set(kNumberX, {double(c.number)});
    set(kOrder, {double(c.order)});
    set(kDelay, {c.delay});
    set(kDelayX, {c.delayX});
    generate(4.0);
    EXPECT_EQ(childTimes(), c.times);
}

void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTiming,
    testing::Values(TimingCase{"PointNormal", 1, 3, 1, 0.5, 0.0, {4.0, 3.5, 3.0}},
                    TimingCase{"PointInverse", 1, 3, 2, 0.5, 0.0, {3.0, 3.5, 4.0}},
                    TimingCase{"PointBothDelays", 1, 3, 1, 0.5, 0.25, {4.0, 3.25, 2.5}},
                    TimingCase{"LineNone", 3, 0, 1, 0.5, 0.0, {}},
                    TimingCase{"PointNegativeCount", 1, -2, 1, 0.5, 0.0, {}},
                    TimingCase{"GridNone", 12, 0, 1, 0.5, 0.0, {}}),
    [](const testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutsTest, GridTooLargeForAnIntIsRefusedUnwalked) {
    set(kType, {12});
    for (int n : std::initializer_list<int>{kNumberX, kNumberY, kNumberZ}) set(n, {2000.0});
    startCommand();
    Common::GeneratedSprites sprites;
    EXPECT_EQ(standAlone()->generate(1.0, {}, sp, {}, sprites), PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(sprites.empty());
    EXPECT_TRUE(child->calls.empty());
}

// The repeater transform acts on each child's output about the anchor; the offsets stay put.
TEST_F(LayoutsTest, RepeaterScaleActsAboutTheAnchorBeforeTheOffset) {
    set(kType, {3});
    set(kNumberX, {2});
    set(kScale, {200.0});
    const auto o = offsets(generate());
    ASSERT_EQ(o.size(), 2u);
    const Orvane::Vector3<double> anchor(kCentre, kCentre, 0.0);
    const Orvane::Vector3<double> scaled = (point - anchor) * 2.0 + anchor - point;
    EXPECT_EQ(o[0], Orvane::Vector3<double>(-200, -150, -150) + scaled);
    EXPECT_EQ(o[1], Orvane::Vector3<double>(200, 150, 150) + scaled);
}

// A scale of 0 % shrinks to 1e-6 instead of collapsing the matrix.
TEST_F(LayoutsTest, ZeroRepeaterScaleKeepsTheMatrixInvertible) {
    set(kScale, {0.0});
    const auto sprites = generate();
    ASSERT_EQ(sprites.size(), 1u);
    const Orvane::Vector3<double> anchor(kCentre, kCentre, 0.0);
    const Orvane::Vector3<double> expected = (point - anchor) * 1e-6 + anchor;
    EXPECT_DOUBLE_EQ(sprites[0].position.x, expected.x);
    EXPECT_DOUBLE_EQ(sprites[0].position.z, expected.z);
}

TEST_F(LayoutsTest, AChildErrorStopsTheWalk) {
    set(kNumberX, {3});
    startCommand();
    child->failWith = PF_Err_INTERNAL_STRUCT_DAMAGED;
    Common::GeneratedSprites sprites;
    EXPECT_EQ(standAlone()->generate(1.0, {}, sp, {}, sprites), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(child->calls.size(), 1u);
}

}  // namespace

namespace {

using namespace MoleculeRepeaterTest;

constexpr int kInterval = Orvane::AbortBudget::kUnitsPerPoll;

class LayoutAbortTest : public GeneratorFixture {};

// The abort callback is polled once per interval of instances; the user's abort ends a huge
// walk there, with the interrupt code, and a run that is not aborted places every instance.
TEST_F(LayoutAbortTest, PollsOncePerIntervalAndStopsAtTheAbort) {
    set(kNumberX, {2 * kInterval + 10});
    startCommand();
    Common::SpriteRepeater* r = standAlone();
    const int pollsBefore = host.faults().abortPolls();
    Common::GeneratedSprites sprites;
    ASSERT_EQ(r->generate(1.0, {}, sp, {}, sprites), 0);
    EXPECT_EQ(sprites.size(), std::size_t(2 * kInterval + 10));
    EXPECT_EQ(host.faults().abortPolls() - pollsBefore, 2);

    set(kType, {12});
    for (int n : std::initializer_list<int>{kNumberX, kNumberY, kNumberZ}) set(n, {1000.0});
    startCommand();
    r = standAlone();
    host.faults().triggerAbort();
    sprites.clear();
    EXPECT_EQ(r->generate(1.0, {}, sp, {}, sprites), PF_Interrupt_CANCEL);
    EXPECT_LT(sprites.size(), std::size_t(kInterval));
}

}  // namespace
