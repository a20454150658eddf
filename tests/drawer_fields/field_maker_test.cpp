// The distance and alpha makers: the values they write, what they leave, and the same field however the host
// deals the discs out to its threads and in whatever order the pieces start.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "field_fixture.h"

namespace {

using Drawer::AlphaMaker;
using Drawer::AlphaMakerParameters;
using Drawer::DistanceMaker;
using Drawer::DistanceMakerParameters;
using Drawer::FieldCells;
using Drawer::FieldPoints;
using Drawer::kUntouched;
using Drawer::Vector;
using FieldTesting::cellsOf;

// One expected cell: the value the maker should leave at column x, row y of the area.
struct CellCase {
    int x, y;
    double value;
};

// The helpers below size a field to the whole area with makeField and run one maker over all of
// it. The parameter blocks keep pointers to the points and the field, so both must outlive the
// runMaker call. They use EXPECT rather than ASSERT because they return a value.
class FieldMakerTest : public FieldTesting::FieldTest {
protected:
    FieldCells distanceField(const FieldPoints& points, const Orvane::Rect<int>& area, double strokeWidth) {
        FieldCells field;
        EXPECT_EQ(Drawer::makeField(area, field), PF_Err_NONE);
        const DistanceMakerParameters params{&points, &field, strokeWidth, area};
        EXPECT_EQ(runMaker(DistanceMaker(&params)), PF_Err_NONE);
        return field;
    }
    FieldCells alphaField(const FieldPoints& points, const Orvane::Rect<int>& area, double radius) {
        FieldCells field;
        EXPECT_EQ(Drawer::makeField(area, field), PF_Err_NONE);
        const AlphaMakerParameters params{&points, &field, radius, area};
        EXPECT_EQ(runMaker(AlphaMaker(&params)), PF_Err_NONE);
        return field;
    }
    // Takes absolute area coordinates, not offsets from the area's corner, and maps them through
    // cellIndex; the cells are read with load() because each one is atomic.
    static double at(const FieldCells& field, const Orvane::Rect<int>& area, int x, int y) {
        return field[Drawer::cellIndex(area, x, y)].load();
    }
};

TEST_F(FieldMakerTest, DistanceToOneDiscWithinItsWindowAndReach) {
    const Orvane::Rect<int> area(0, 0, 20, 20);
    const FieldPoints disc = {{Vector(10, 10), 3.0}};
    const FieldCells field = distanceField(disc, area, 0.0);
    // The values fit distance minus radius minus 0.5. The centre is 0 - 3 - 0.5 = -3.5, (13, 10)
    // is 3 - 3 - 0.5 = -0.5, and (6, 10) is 4 - 3 - 0.5 = 0.5.
    const CellCase cases[] = {{10, 10, -3.5}, {13, 10, -0.5}, {6, 10, 0.5},
                              {14, 10, kUntouched},  // as far as (6, 10), but past the window's exclusive end
                              {7, 7, kUntouched}};   // in the window, beyond the reach
    for (const CellCase& c : cases) EXPECT_EQ(at(field, area, c.x, c.y), c.value) << c.x << ", " << c.y;

    // A stroke width of 2 reaches cells 6 and 5 away, which stayed untouched above, yet they still
    // read 6 - 3 - 0.5 and 5 - 3 - 0.5. The stroke widens the window and reach but does not shift
    // the values.
    const FieldCells stroked = distanceField(disc, area, 2.0);
    EXPECT_EQ(at(stroked, area, 4, 10), 2.5);
    EXPECT_EQ(at(stroked, area, 15, 10), 1.5);
}

TEST_F(FieldMakerTest, AlphaIsTheDistanceInUnitsOfTheDiscsRadius) {
    const Orvane::Rect<int> area(-10, -10, 10, 10);
    // The alpha is distance / disc radius x the radius parameter. (1, 0) gives 1 / 2 x 4 = 2, and
    // the corner (-3, -3) gives sqrt(18) / 2 x 4. (3, 0) is untouched even though it is nearer
    // than that corner.
    const FieldCells field = alphaField({{Vector(0, 0), 2.0}}, area, 4.0);
    EXPECT_EQ(at(field, area, 1, 0), 2.0);
    EXPECT_EQ(at(field, area, 2, 0), 4.0);  // the rim reads the nominal radius
    EXPECT_NEAR(at(field, area, -3, -3), std::sqrt(18.0) * 2.0, 1e-12);  // window corner: no radius test
    EXPECT_EQ(at(field, area, 3, 0), kUntouched);
}

TEST_F(FieldMakerTest, NoDiscsOrDiscsOutsideTheAreaLeaveTheFieldUntouched) {
    const Orvane::Rect<int> area(0, 0, 8, 6);
    // 8 columns by 6 rows gives 48 cells.
    const std::vector<double> untouched(48, kUntouched);
    // The three discs lie wholly left of the area, wholly below it, and at a NaN position.
    const FieldPoints outside = {{Vector(-20, 3), 4.0}, {Vector(3, 40), 2.0}, {Vector(NAN, 3), 2.0}};
    for (const FieldPoints& points : {FieldPoints{}, outside}) {
        EXPECT_EQ(cellsOf(distanceField(points, area, 3.0), area), untouched);
        EXPECT_EQ(cellsOf(alphaField(points, area, 3.0), area), untouched);
    }
}

TEST_F(FieldMakerTest, FieldsAboveTheCellCapAreRefusedBeforeAllocation) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct AreaCase {
        std::string name;
        Orvane::Rect<int> area;
        PF_Err expected;
    };
    // 8192 columns by 8193 rows. The full int range must be refused, not wrapped by an overflowing
    // width or height. Crossed bounds succeed with no cells.
    const AreaCase cases[] = {
        {"small", {-3, 4, 7, 9}, PF_Err_NONE},
        {"one row over the cap", {0, 0, 1 << 13, (1 << 13) + 1}, PF_Err_OUT_OF_MEMORY},
        {"the whole int range", {kMin, kMin, kMax, kMax}, PF_Err_OUT_OF_MEMORY},
        {"crossed bounds: no cells", {5, 5, -5, -5}, PF_Err_NONE},
    };
    for (const AreaCase& c : cases) {
        FieldCells field;
        EXPECT_EQ(Drawer::makeField(c.area, field), c.expected) << c.name;
        // Even the crossed, empty area yields a non-null field; only refused areas leave it null.
        EXPECT_EQ(field != nullptr, c.expected == PF_Err_NONE) << c.name;
    }
}

// Many overlapping discs, so that threads lower the same cells at once.
FieldPoints crowdedDiscs(int count) {
    FieldPoints points;
    // Centres run over a curve about (16, 14), within 9 horizontally plus a drift of 0.013 per
    // disc, and within 7 vertically. Radii cycle 1.5, 1.9, ... 3.9 every 7 discs; i = 0 gives (25,
    // 14) with radius 1.5.
    for (int i = 0; i < count; ++i) {
        const double a = i * 0.37;
        points.push_back({Vector(16 + 9 * std::cos(a) + 0.013 * i, 14 + 7 * std::sin(1.3 * a)), 1.5 + (i % 7) * 0.4});
    }
    return points;
}

// How the host deals out the maker's pieces; seed is used by the Shuffled order.
struct Schedule {
    std::string name;
    int threads;
    Sim::PieceStartOrder order;
    unsigned seed;
};

class MakerScheduleTest : public FieldMakerTest, public testing::WithParamInterface<Schedule> {};

// Cells below -0.5 keep whichever such candidate came first: every one of them draws the same.
std::vector<double> comparable(std::vector<double> cells) {
    for (double& c : cells) c = c < -0.5 ? -1.0 : c;
    return cells;
}

TEST_P(MakerScheduleTest, SameFieldAsOneThread) {
    const Orvane::Rect<int> area(-2, -1, 33, 27);
    for (int count : {3, 400}) {  // 3: more pieces than discs
        SCOPED_TRACE(count);
        const FieldPoints points = crowdedDiscs(count);
        // The reference is made on one thread first, before the thread count and start order under
        // test are set.
        host.setThreadCount(1);
        const std::vector<double> distance = comparable(cellsOf(distanceField(points, area, 1.5), area));
        const std::vector<double> alpha = cellsOf(alphaField(points, area, 2.0), area);

        host.setThreadCount(GetParam().threads);
        host.setPieceStartOrder(GetParam().order, GetParam().seed);
        // The distance field is compared only after comparable, while the alpha field must match
        // to the bit.
        EXPECT_EQ(comparable(cellsOf(distanceField(points, area, 1.5), area)), distance);
        EXPECT_EQ(cellsOf(alphaField(points, area, 2.0), area), alpha);  // the exact minimum, always
    }
}

// Each instance is named from its Schedule's name field.
INSTANTIATE_TEST_SUITE_P(Orders, MakerScheduleTest,
                         testing::Values(Schedule{"EightInOrder", 8, Sim::PieceStartOrder::InOrder, 0},
                                         Schedule{"EightReversed", 8, Sim::PieceStartOrder::Reversed, 0},
                                         Schedule{"EightShuffled", 8, Sim::PieceStartOrder::Shuffled, 7},
                                         Schedule{"ThreeShuffled", 3, Sim::PieceStartOrder::Shuffled, 12345}),
                         [](const testing::TestParamInfo<Schedule>& info) { return info.param.name; });

}  // namespace
