/*
 * Checks Transition and RandomOredrTransition. Transition turns one completion value into a
 * progress in 0..1 for each of count elements. It first normalises the completion by mode, then
 * staggers the elements by a delay. RandomOredrTransition uses the same staggering but gives each
 * element a position from a seeded shuffle. The tests cover the modes, non-finite completions, the
 * stagger arithmetic, inversion, and degenerate delays and counts.
 */
#include "orvane/transition.h"
#include "support/test_numbers.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Orvane::RandomOredrTransition;
using Orvane::Transition;

using TestSupport::kNaN;
using TestSupport::kInf;

struct CompletionCase {
    int mode;
    double completion;
    double expected;
};

class TransitionCompletionTest : public ::testing::TestWithParam<CompletionCase> {};

// With no delay every element gets the normalised completion.
TEST_P(TransitionCompletionTest, NormalisesByMode) {
    const auto& c = GetParam();
    // Delay 0 makes every element's window the whole range, so each element must report the
    // normalised completion itself.
    const Transition transition(static_cast<Transition::Mode>(c.mode), c.completion, 0.0, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(transition.get(i), c.expected) << "element " << i;
    }
}

// Mode 0 clamps. Mode 1 keeps the fractional part (1.25 → 0.25, −0.25 → 0.75, 3.0 → 0). Mode 2
// folds back and forth (1.25 → 0.75, −0.25 → 0.25, 3.5 → 0.5).
INSTANTIATE_TEST_SUITE_P(
    Transition, TransitionCompletionTest,
    ::testing::Values(CompletionCase{0, 0.4, 0.4}, CompletionCase{0, 1.25, 1.0}, CompletionCase{0, -0.5, 0.0},
                      CompletionCase{1, 1.25, 0.25}, CompletionCase{1, -0.25, 0.75}, CompletionCase{1, 3.0, 0.0},
                      CompletionCase{2, 1.25, 0.75}, CompletionCase{2, 0.25, 0.25}, CompletionCase{2, -0.25, 0.25},
                      CompletionCase{2, 3.5, 0.5},
                      // Unknown modes clamp.
                      CompletionCase{7, 1.25, 1.0},
                      // Non-finite completions give a defined 0 or 1, never NaN.
                      CompletionCase{0, kNaN, 0.0}, CompletionCase{0, kInf, 1.0}, CompletionCase{1, kInf, 0.0},
                      CompletionCase{2, -kInf, 0.0}));

struct StaggerCase {
    double completion;
    double delay;
    int count;
    double i;
    double expected;
};

class TransitionStaggerTest : public ::testing::TestWithParam<StaggerCase> {};

TEST_P(TransitionStaggerTest, StaggersElements) {
    const auto& c = GetParam();
    // All the cases fit progress = clamp(completion·span − k·delay) with span = (count − 1)·delay
    // + 1. For example, 0.625·4 − 2·1 = 0.5.
    const Transition transition(Transition::Clamp, c.completion, c.delay, c.count);
    EXPECT_DOUBLE_EQ(transition.get(c.i), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Transition, TransitionStaggerTest,
                         ::testing::Values(StaggerCase{0.5, 1, 4, 0, 1.0}, StaggerCase{0.5, 1, 4, 1, 1.0},
                                           StaggerCase{0.5, 1, 4, 2, 0.0}, StaggerCase{0.5, 1, 4, 3, 0.0},
                                           // Delay 1: element k of n runs while completion goes k/n..(k+1)/n.
                                           StaggerCase{0.625, 1, 4, 2, 0.5}, StaggerCase{0.875, 1, 4, 3, 0.5},
                                           // Delay 0.5 over 3 elements: span 2, element k starts at k/4.
                                           StaggerCase{0.5, 0.5, 3, 1, 0.5}, StaggerCase{0.5, 0.5, 3, 2, 0.0},
                                           StaggerCase{1.0, 0.5, 3, 2, 1.0}));

TEST(TransitionTest, InvertReversesTheElementOrder) {
    // 0.375·4 = 1.5, so forward is [1, 0.5, 0, 0]; inverted, element i must read forward[3 − i].
    Transition transition(Transition::Clamp, 0.375, 1.0, 4);
    const double forward[] = {transition.get(0), transition.get(1), transition.get(2), transition.get(3)};
    transition.setInvert(true);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(transition.get(i), forward[3 - i]) << "element " << i;
    }
}

TEST(TransitionTest, DegenerateStaggerStaysInRange) {
    // (count − 1)·delay + 1 = 0: the slope cannot be computed.
    const Transition transition(Transition::Clamp, 0.5, -1.0, 2);
    for (double i : {0.0, 1.0, 5.0}) {
        const double p = transition.get(i);
        EXPECT_GE(p, 0.0);
        EXPECT_LE(p, 1.0);
    }
}

// Seed 0 shuffles [0, 1, 2, 3] into [1, 3, 2, 0]; with delay 1 and completion 0.375 the
// positions 0..3 have progress 1, 0.5, 0, 0.
TEST(RandomOrderTransitionTest, ElementsTakeTheirShuffledPosition) {
    RandomOredrTransition transition(Transition::Clamp, 0.375, 1.0, 4, 0);
    // Element i takes the progress of its shuffled position: element 0 sits at position 1, which
    // gives 0.5, and element 3 sits at position 0, which gives 1.
    EXPECT_EQ(transition.get(0), 0.5);
    EXPECT_EQ(transition.get(1), 0.0);
    EXPECT_EQ(transition.get(2), 0.0);
    EXPECT_EQ(transition.get(3), 1.0);
    // A fractional index reads the same table entry as its whole part.
    EXPECT_EQ(transition.get(0.9), transition.get(0));

    transition.setInvert(true);  // positions become 3 − [1, 3, 2, 0] = [2, 0, 1, 3]
    EXPECT_EQ(transition.get(0), 0.0);
    EXPECT_EQ(transition.get(1), 1.0);
    EXPECT_EQ(transition.get(2), 0.5);
    EXPECT_EQ(transition.get(3), 0.0);
}

TEST(RandomOrderTransitionTest, ElementsOutsideTheTableAreNotReordered) {
    const RandomOredrTransition shuffled(Transition::Clamp, 2.0, 0.25, 4, 9);
    const Transition plain(Transition::Clamp, 2.0, 0.25, 4);
    // Indices outside 0..count−1, huge values and NaN included, must fall back to the plain
    // stagger rather than read the table.
    for (double i : {-1.0, 4.0, 4.5, 1e300, -1e300, kNaN}) {
        EXPECT_EQ(shuffled.get(i), plain.get(i)) << "element " << i;
    }
}

TEST(RandomOrderTransitionTest, EmptyOrNegativeCountsHaveNoTable) {
    for (int count : {0, -3}) {
        // A zero or negative count builds no shuffle table, yet get must still return a value in
        // 0..1.
        const RandomOredrTransition transition(Transition::Clamp, 0.5, 1.0, count, 1);
        const double p = transition.get(0);
        EXPECT_GE(p, 0.0);
        EXPECT_LE(p, 1.0);
    }
}

}  // namespace
