#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "Atom/SpiralLayout.h"
#include "layout_walk.h"
#include "support/test_numbers.h"

namespace {

using namespace LayoutTest;

using TestSupport::kDegree;

struct SpiralCase {
    const char* name;
    int number;
    double centralAngle;  // degrees
    double radius, radius2;
    double offset;
    std::vector<double> angles;  // degrees
    std::vector<double> radii;
    friend void PrintTo(const SpiralCase& c, std::ostream* os) { *os << c.name; }
};

class SpiralPointsTest : public testing::TestWithParam<SpiralCase> {};

TEST_P(SpiralPointsTest, AnglesAndRadii) {
    const SpiralCase& c = GetParam();
    Common::SpiralLayout layout(nullptr);
    layout.numberX = c.number;
    layout.centralAngle = c.centralAngle * kDegree;
    layout.radius = c.radius;
    layout.radius2 = c.radius2;
    layout.offsetX = c.offset;
    const Walk w = walk(layout, staticParameters());
    ASSERT_EQ(w.err, 0);
    ASSERT_EQ(w.slots.size(), c.angles.size());
    for (std::size_t i = 0; i < w.slots.size(); ++i) {
        const double a = c.angles[i] * kDegree;
        expectNear(w.slots[i].position, {c.radii[i] * std::cos(a), c.radii[i] * std::sin(a)}, c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RepeaterLayouts, SpiralPointsTest,
    testing::Values(
        // Both radii below 100: equal angles, and the bisection ends at the larger bracket end.
        SpiralCase{"SmallRadiiWalkByEqualAngle", 4, 360, 50, 50, 0, {0, 45, 90, 135}, {50, 50, 50, 50}},
        SpiralCase{"OneCopyAtTheFractionOfTheRadii", 1, 360, 100, 300, 0.5, {0}, {200}},
        // Two copies and a fractional offset: one copy at angle 0, whatever the angle.
        SpiralCase{"TwoCopiesShiftedToOne", 2, 360, 100, 300, 0.125, {0}, {150}},
        SpiralCase{"RadialLine", 4, 0, 100, 400, 0, {0, 0, 0, 0}, {100, 200, 300, 400}},
        // Shifted by half a step: N - 1 points spaced by (R2 - R1) / (N - 2), the last beyond R2.
        SpiralCase{"ShiftedRadialLine", 4, 0, 100, 400, 0.125, {0, 0, 0}, {175, 325, 475}}),
    [](const testing::TestParamInfo<SpiralCase>& info) { return info.param.name; });

TEST(SpiralLayout, WholeSlideRelabelsCopies) {
    Common::SpiralLayout layout(nullptr);
    layout.numberX = 4;
    layout.centralAngle = 360 * kDegree;
    layout.radius = layout.radius2 = 50.0;
    layout.offsetX = 0.25;
    layout.delay = 1.0;
    const Walk w = walk(layout, staticParameters());
    ASSERT_EQ(w.slots.size(), 4u);
    EXPECT_EQ(w.slots[0].copy.identity, -1);
    EXPECT_EQ(w.slots[0].copy.lookupMain, 3);
    EXPECT_EQ(w.slots[0].copy.divisorMain, 4.0);
    EXPECT_EQ(layout.childTime(0.0, {3, 0, 0}, 0.0), -(3.0 - 1.0));
}

// Binds the spiral with a recording binder that says whether anything is animated.
void bindSpiral(Common::SpiralLayout& layout, bool animated) {
    Common::LayoutBinderOf binder([](int, auto&, auto) { return 0; }, [animated](int) { return animated; });
    ASSERT_EQ(layout.bind(3, binder), 0);
}

TEST(SpiralLayout, UnanimatedShapeIsComputedOnce) {
    Common::SpiralLayout layout(nullptr);
    bindSpiral(layout, false);
    layout.numberX = 5;
    layout.centralAngle = 1.0;
    layout.radius = 200.0;
    for (int draw = 0; draw < 3; ++draw) {
        layout.offsetX = draw * 0.1;
        ASSERT_EQ(walk(layout, staticParameters()).err, 0);
    }
    EXPECT_EQ(layout.cache().loads(), 1u);
}

// 10,000 distinct offsets, as an animated offset drawn at 10,000 times gives: every list is
// new, and the archive stays within its bound.
TEST(SpiralLayout, AnimatedShapeStaysWithinTheCacheBound) {
    Common::SpiralLayout layout(nullptr);
    bindSpiral(layout, true);
    layout.numberX = 20;
    layout.centralAngle = 6.0;
    layout.radius = 150.0;
    layout.radius2 = 400.0;
    Common::LayoutCounts counts;
    for (int time = 0; time < 10000; ++time) {
        layout.offsetX = time * 1e-4;
        ASSERT_EQ(layout.prepare(0.0, staticParameters(), counts), 0);
        ASSERT_LE(layout.cache().archivedEntries(), Common::SpiralLayout::kCacheBound.entries);
        ASSERT_LE(layout.cache().archivedBytes(), Common::SpiralLayout::kCacheBound.bytes);
    }
    EXPECT_EQ(layout.cache().loads(), 10000u);
}

int abortsLeft = 0;
PF_Err abortAfterPolls(PF_ProgPtr) { return abortsLeft-- > 0 ? PF_Err_NONE : PF_Interrupt_CANCEL; }

// The loader polls before every walk; an abort leaves no list behind, so even a fixed cache
// samples again at the next draw and never serves a partial list.
TEST(SpiralLayout, AbortWhileSamplingLeavesNoList) {
    PF_InData in{};
    in.inter.abort = abortAfterPolls;
    Common::SpiralLayout layout(&in);
    bindSpiral(layout, false);
    layout.numberX = 50;
    layout.centralAngle = 20.0;
    layout.radius = 120.0;
    layout.radius2 = 900.0;
    abortsLeft = 5;
    Common::LayoutCounts counts;
    EXPECT_EQ(layout.prepare(0.0, staticParameters(), counts), PF_Interrupt_CANCEL);
    EXPECT_LT(counts.columns, 1);
    abortsLeft = 1000;
    ASSERT_EQ(layout.prepare(0.0, staticParameters(), counts), 0);
    EXPECT_EQ(counts.columns, 50);
    EXPECT_EQ(layout.cache().loads(), 2u);
}

}  // namespace
