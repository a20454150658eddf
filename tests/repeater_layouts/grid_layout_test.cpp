/*
 * Checks the grid layout's per-copy answers through the walk helper: places of rows and columns
 * around the centre, the row-by-row main order and its divisors, the even-row offset chosen by row
 * identity, slides that relabel only the axis delays, rotation of places and scatter,
 * downsampling, a copy count past the int range, and empty grids.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Atom/GridLayout.h"
#include "layout_walk.h"

namespace {

using namespace LayoutTest;

// 3 x 2 over 200 x 100, alignments 50 %, around (320, 240).
class GridLayoutTest : public testing::Test {
protected:
    // Three columns over the 200 width sit 100 apart, and two rows over the 100 height sit 100
    // apart, so with 50 % alignment they span -100..100 and -50..50 around the centre.
    void SetUp() override {
        layout.center = {320.0, 240.0};
        layout.numberX = 3;
        layout.numberY = 2;
        layout.width = 200.0;
        layout.height = 100.0;
        layout.alignmentX = 0.5;
        layout.alignmentY = 0.5;
    }
    Common::GridLayout layout{nullptr};
};

TEST_F(GridLayoutTest, RowsTopFirstAroundTheCentre) {
    const Walk w = walk(layout, staticParameters());
    ASSERT_EQ(w.err, 0);
    EXPECT_EQ(w.counts.main, 6);
    EXPECT_EQ(w.counts.x, 3);
    EXPECT_EQ(w.counts.y, 2);
    // Offsets from the centre in slot order: row 0 (the top, y -50) left to right, then row 1.
    const Orvane::Vector2<double> expected[] = {{-100, -50}, {0, -50}, {100, -50}, {-100, 50}, {0, 50}, {100, 50}};
    ASSERT_EQ(w.slots.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        expectNear(w.slots[i].position, Orvane::Vector2<double>(320.0, 240.0) + expected[i], "grid");
        EXPECT_EQ(w.slots[i].copy.lookupMain, int(i));
        EXPECT_EQ(w.slots[i].copy.colorIndex, int(i));
        EXPECT_EQ(w.slots[i].copy.colorCount, 6);
    }
}

// Column 2 of row 1: main order position 5, sampling the main transition at 5/6.
TEST_F(GridLayoutTest, MainOrderRunsRowByRowOverTheWholeCount) {
    const Walk w = walk(layout, staticParameters());
    const Slot& last = w.slots.back();
    EXPECT_EQ(last.copy.lookupMain, 5);
    // The main divisor is the whole count 6 rather than one less, so the last copy samples the
    // main transition at 5/6.
    EXPECT_EQ(last.copy.divisorMain, 6.0);
    EXPECT_EQ(last.copy.divisorX, 3.0);
    EXPECT_EQ(last.copy.lookupX, 2);
    EXPECT_EQ(last.lookupY, 1);
    EXPECT_EQ(layout.row(1).divisorY, 2.0);
}

// Rows with an odd identity shift; once "Offset Y" slides, identities turn negative and the
// row of identity -1 shifts too.
TEST_F(GridLayoutTest, EvenRowOffsetMovesOddIdentityRows) {
    // With columns 100 apart, an even-row offset of 0.5 moves a shifted row 50 to the right.
    layout.evenRowOffset = 0.5;
    layout.numberY = 4;
    layout.height = 300.0;
    const struct {
        double offsetY;
        std::vector<std::int64_t> identities;
        std::vector<double> shifts;
    } cases[] = {{0.0, {0, 1, 2, 3}, {0, 50, 0, 50}},
                 {0.25, {-1, 0, 1, 2}, {50, 0, 50, 0}},
                 {0.5, {-2, -1, 0, 1}, {0, 50, 0, 50}}};
    for (const auto& c : cases) {
        layout.offsetY = c.offsetY;
        const Walk w = walk(layout, staticParameters());
        ASSERT_EQ(w.slots.size(), 12u);
        for (int r = 0; r < 4; ++r) {
            const Slot& first = w.slots[std::size_t(r * 3)];
            EXPECT_EQ(first.rowIdentity, c.identities[std::size_t(r)]) << c.offsetY;
            EXPECT_NEAR(first.position.x, 320.0 - 100.0 + c.shifts[std::size_t(r)], 1e-9) << c.offsetY << " row " << r;
        }
    }
}

// Slides re-label the X and Y delays, never the main one.
TEST_F(GridLayoutTest, SlidesShiftOnlyTheAxisDelays) {
    layout.offsetX = 1.0;  // three whole columns
    layout.offsetY = 0.5;  // one whole row
    layout.delay = 1.0;
    layout.delayX = 10.0;
    layout.delayY = 100.0;
    walk(layout, staticParameters());
    // Reading the entries as main 4, X 2 and Y 1: the X index loses the three-column slide and the
    // Y index the one-row slide, while the main index keeps 4, so the result is -(4 - 10 + 0) = 6.
    EXPECT_EQ(layout.childTime(0.0, {4, 2, 1}, 0.0), -(4 * 1.0 + (2 - 3) * 10.0 + (1 - 1) * 100.0));
}

// "Rotation" 90 degrees turns the columns onto the Y axis and a "Scatter X" offset with them.
TEST_F(GridLayoutTest, RotationTurnsColumnsAndOffsets) {
    layout.rotation = 1.5707963267948966;
    layout.autoRotate = true;
    walk(layout, staticParameters());
    const Common::LayoutRow row = layout.row(0);
    const Common::LayoutCopy copy = layout.copy(row, 0);
    // Copy (row 0, column 0) sits at (-100, -50); adding the scatter (10, 0) gives (-90, -50), and
    // a quarter turn maps (x, y) to (-y, x), giving (50, -90) from the centre.
    expectNear(layout.position(row, copy, {10.0, 0.0}), {320.0 + 50.0, 240.0 - 100.0 + 10.0}, "turned");
    EXPECT_EQ(layout.copyRotation(row, copy, 0.25), 0.25 + 1.5707963267948966);
}

TEST_F(GridLayoutTest, RowSpacingTakesTheHorizontalFactor) {
    // Downsample 0.5 x 0.25 puts the centre at (160, 60); the column offset -100 halves to -50,
    // and the row offset -50 also halves to -25 instead of quartering to -12.5.
    const Walk w = walk(layout, staticParameters(0.5, 0.25));
    expectNear(w.slots[0].position, {160.0 - 50.0, 60.0 - 25.0}, "downsampled");
}

TEST_F(GridLayoutTest, ProductBeyondTheIntRangeIsCountedIn64Bits) {
    // 10^7 x 10^7 = 10^14 copies, beyond the range of int; prepare itself reports no error and
    // counts.main holds the exact product.
    layout.numberX = 10000000;
    layout.numberY = 10000000;
    Common::LayoutCounts counts;
    ASSERT_EQ(layout.prepare(0.0, staticParameters(), counts), 0);
    EXPECT_EQ(counts.main, std::int64_t(100000000000000));
}

TEST_F(GridLayoutTest, NoRowsOrNoColumnsDrawNothing) {
    // A zero on either axis leaves no slot to walk, whatever the other count.
    for (auto [nx, ny] : {std::pair{0, 2}, std::pair{3, 0}}) {
        layout.numberX = nx;
        layout.numberY = ny;
        const Walk w = walk(layout, staticParameters());
        EXPECT_TRUE(w.slots.empty()) << nx << " x " << ny;
    }
}

}  // namespace
