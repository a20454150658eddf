/*
 * Checks the line layout's per-copy answers through the walk helper: slot places, identities and
 * wrapped lookups under fractional, whole and negative slides, transition divisors, delay indices
 * after a slide, slides far beyond the int range, half resolution with rotation, and Auto Rotate.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "Atom/LineLayout.h"
#include "layout_walk.h"

namespace {

using namespace LayoutTest;

// One row of the parameterised table: the copy count, Offset X as a fraction of the whole line,
// and for each drawn slot its x offset from the centre, identity and lookup index; the slot lists
// may be shorter than the count.
struct LineCase {
    const char* name;
    int number;
    double offset;                        // fraction
    std::vector<double> x;                // slot positions from the centre
    std::vector<std::int64_t> identities;
    std::vector<int> lookups;
    // Lets gtest print a case by its name instead of its raw bytes.
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class LineSlots : public testing::TestWithParam<LineCase> {};

// "Width" 400 with "Alignment X" 50 % around a centre at (320, 240).
TEST_P(LineSlots, PositionsIdentitiesAndLookups) {
    const LineCase& c = GetParam();
    Common::LineLayout layout(nullptr);
    layout.center = {320.0, 240.0};
    layout.numberX = c.number;
    layout.width = 400.0;
    layout.alignmentX = 0.5;
    layout.offsetX = c.offset;
    // Five copies over 400 with 50 % alignment sit 100 apart from -200 to 200. An offset of 0.1 of
    // five copies is half a slot: the copies move 50 along and one fewer is drawn, and -0.1 moves
    // them back with identities starting at 1. An offset of 0.2 is one whole slot: it keeps the
    // places but relabels identities -1..3 and wraps the first lookup to 4.
    const Walk w = walk(layout, staticParameters());
    ASSERT_EQ(w.err, 0);
    EXPECT_EQ(w.counts.main, c.number);
    EXPECT_EQ(w.counts.x, c.number);
    ASSERT_EQ(w.slots.size(), c.x.size());
    for (std::size_t k = 0; k < c.x.size(); ++k) {
        expectNear(w.slots[k].position, {320.0 + c.x[k], 240.0}, c.name);
        EXPECT_EQ(w.slots[k].copy.identity, c.identities[k]) << k;
        EXPECT_EQ(w.slots[k].copy.lookupMain, c.lookups[k]) << k;
        // On a line the X lookup and the colour index both follow the main lookup.
        EXPECT_EQ(w.slots[k].copy.lookupX, c.lookups[k]) << k;
        EXPECT_EQ(w.slots[k].copy.colorIndex, c.lookups[k]) << k;
    }
}

// The name generator turns each case name into the test name, so names must stay unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    RepeaterLayouts, LineSlots,
    testing::Values(LineCase{"NoOffset", 5, 0.0, {-200, -100, 0, 100, 200}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
                    LineCase{"HalfSlotDrawsOneFewer", 5, 0.1, {-150, -50, 50, 150}, {0, 1, 2, 3}, {0, 1, 2, 3}},
                    LineCase{"WholeSlotRelabels", 5, 0.2, {-200, -100, 0, 100, 200}, {-1, 0, 1, 2, 3}, {4, 0, 1, 2, 3}},
                    LineCase{"NegativeSlidesBack", 5, -0.1, {-150, -50, 50, 150}, {1, 2, 3, 4}, {1, 2, 3, 4}},
                    LineCase{"OneCopyAtTheCentre", 1, 0.0, {0}, {0}, {0}}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// The ends of the order sample the transition ranges at 0 and 1; one copy samples at 0.
TEST(LineLayout, FractionsDivideByOneLessThanTheCount) {
    Common::LineLayout layout(nullptr);
    // Five copies divide by 4, so the last samples at 4/4; a single copy divides by 1 instead of
    // 0, so its 0/1 is 0.
    for (const auto& [number, divisor] : {std::pair{5, 4.0}, std::pair{1, 1.0}}) {
        layout.numberX = number;
        const Walk w = walk(layout, staticParameters());
        EXPECT_EQ(w.slots.back().copy.divisorMain, divisor) << number;
        EXPECT_EQ(w.slots.back().copy.divisorX, divisor) << number;
    }
}

// With a slide of one copy every delay index is one lower than at offset 0.
TEST(LineLayout, DelayIndicesTakeTheWholeSlide) {
    Common::LineLayout layout(nullptr);
    layout.numberX = 5;
    layout.delay = 1.0;
    layout.delayX = 0.25;
    layout.offsetX = 0.2;
    walk(layout, staticParameters());
    // An offset of 0.2 of five copies slides one copy, so main index 4 becomes 3 and X index 2
    // becomes 1; the last argument, 0.5, is subtracted as it stands.
    EXPECT_EQ(layout.childTime(10.0, {4, 2, 0}, 0.5), 10.0 - 3 * 1.0 - 1 * 0.25 - 0.5);
}

// 1,000,000 copies slid by 1,000,000 %: F = 10^10 whole copies, no fraction, all copies drawn.
TEST(LineLayout, SlidesBeyondTheIntRangeKeepTheirIdentities) {
    Common::LineLayout layout(nullptr);
    layout.numberX = 1000000;
    // Width 999999 over 10^6 copies gives a spacing of 1, and 0 % alignment puts copy k at x = k.
    layout.width = 999999.0;
    layout.alignmentX = 0.0;
    layout.offsetX = 10000.0;
    layout.delay = 0.5;
    Common::LayoutCounts counts;
    ASSERT_EQ(layout.prepare(0.0, staticParameters(), counts), 0);
    EXPECT_EQ(counts.columns, 1000000);
    // 10000 x 10^6 copies = 10^10, a whole multiple of the count, so lookups stay at k and only
    // identities move.
    const std::int64_t slide = 10000000000;
    for (int k : {0, 7, 999999}) {
        const Common::LayoutRow row = layout.row(0);
        const Common::LayoutCopy copy = layout.copy(row, k);
        EXPECT_EQ(copy.identity, k - slide) << k;
        EXPECT_EQ(copy.lookupMain, k) << k;
        EXPECT_DOUBLE_EQ(layout.position(row, copy, {0.0, 0.0}).x, double(k)) << k;
    }
    // Main index 3 minus the 10^10 slide, times the 0.5 delay.
    EXPECT_EQ(layout.childTime(0.0, {3, 0, 0}, 0.0), -(3 - double(slide)) * 0.5);
}

TEST(LineLayout, HalfResolutionHalvesSpacingAndCentre) {
    Common::LineLayout layout(nullptr);
    layout.center = {100.0, 60.0};
    layout.numberX = 3;
    layout.width = 200.0;
    layout.alignmentX = 0.0;
    layout.rotation = 1.5707963267948966;
    // The centre (100, 60) halves to (50, 30) and the 100 spacing to 50; the quarter turn lays the
    // line along +y.
    const Walk w = walk(layout, staticParameters(0.5, 0.5));
    ASSERT_EQ(w.slots.size(), 3u);
    for (int k = 0; k < 3; ++k) expectNear(w.slots[std::size_t(k)].position, {50.0, 30.0 + 50.0 * k}, "turned line");
}

TEST(LineLayout, AutoRotateAddsTheRotation) {
    Common::LineLayout layout(nullptr);
    layout.numberX = 2;
    layout.rotation = 0.5;
    // Without Auto Rotate the layout's 0.5 rotation is left off the copies.
    EXPECT_EQ(walk(layout, staticParameters()).slots[0].rotation, 0.0);
    layout.autoRotate = true;
    EXPECT_EQ(walk(layout, staticParameters()).slots[0].rotation, 0.5);
}

}  // namespace
