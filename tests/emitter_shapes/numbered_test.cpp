// "Use Number" snaps every shape's draws to a regular set of points ("Width", "Height" and
// "Depth" at their default 500, alignments at 50 %): each case lists the whole set the births
// of 400 indices fall on.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "Sprite/ShapeCells.h"
#include "emitter_fixture.h"

namespace {

using namespace EmitterShapesTest;
using Points = std::set<std::vector<double>>;

struct NumberedCase {
    std::string name;
    int type;
    int nx, ny, nz;
    double evenRowOffset;  // percent
    Points points;
};

class NumberedShapes : public EmitterFixture, public testing::WithParamInterface<NumberedCase> {
protected:
    static double round(double v) { return std::round(v * 1e6) / 1e6 + 0.0; }
};

TEST_P(NumberedShapes, BirthsFallOnTheSet) {
    const NumberedCase& c = GetParam();
    numbered(c.type, c.nx, c.ny, c.nz);
    setBlock(Offset::kEvenRowOffset, {c.evenRowOffset});
    Points got;
    for (const Vector3& p : placements(400)) got.insert({round(p.x), round(p.y), round(p.z)});
    EXPECT_EQ(got, c.points);
}

const Points kCompass{{250, 0, 0}, {0, 250, 0}, {-250, 0, 0}, {0, -250, 0}};
const Points kPolesAndEquator{{0, 0, 250}, {250, 0, 0}, {0, 250, 0}, {-250, 0, 0}, {0, -250, 0}, {0, 0, -250}};

INSTANTIATE_TEST_SUITE_P(
    EmitterShapes, NumberedShapes,
    testing::Values(
        NumberedCase{"LineOfThreeTakesBothEnds", Type::kLine, 3, 1, 1, 0,
                     {{-250, -250, -250}, {0, 0, 0}, {250, 250, 250}}},
        NumberedCase{"LineOfOneStartsBeforeTheOrigin", Type::kLine, 1, 1, 1, 0, {{-250, -250, -250}}},
        // Row 1 shifted by half a column step: 0.25, 0.75 and 1.25 of the width.
        NumberedCase{"PlaneOddRowsShiftByTheOffset", Type::kPlane, 3, 2, 1, 50,
                     {{-250, -250, 0}, {0, -250, 0}, {250, -250, 0}, {-125, 250, 0}, {125, 250, 0}, {375, 250, 0}}},
        // A count of 1 leaves the cell undivided: even rows at u = 0, odd rows at the offset.
        NumberedCase{"PlaneOfOneColumn", Type::kPlane, 1, 2, 1, 30, {{-250, -250, 0}, {-100, 250, 0}}},
        NumberedCase{"PlaneOfOneRow", Type::kPlane, 2, 1, 1, 0, {{-250, -250, 0}, {250, -250, 0}}},
        NumberedCase{"DiskOfOneRingLiesOnTheRim", Type::kDisk, 1, 4, 1, 0, kCompass},
        // Rings at radii 0, 1/2 and 1 with one spoke; the odd ring turned by half a step.
        NumberedCase{"DiskOddRingsTurnByTheOffset", Type::kDisk, 3, 1, 1, 50,
                     {{0, 0, 0}, {-125, 0, 0}, {250, 0, 0}}},
        NumberedCase{"RingOfFourAtRightAngles", Type::kRing, 4, 1, 1, 0, kCompass},
        NumberedCase{"RingOfOneAtAngleZero", Type::kRing, 1, 1, 1, 0, {{250, 0, 0}}},
        NumberedCase{"CuboidCorners", Type::kCuboid, 2, 2, 2, 0,
                     {{-250, -250, -250}, {-250, -250, 250}, {-250, 250, -250}, {-250, 250, 250},
                      {250, -250, -250}, {250, -250, 250}, {250, 250, -250}, {250, 250, 250}}},
        NumberedCase{"CuboidOfOneLayerLiesOnTheMinusFace", Type::kCuboid, 2, 2, 1, 0,
                     {{-250, -250, -250}, {-250, 250, -250}, {250, -250, -250}, {250, 250, -250}}},
        NumberedCase{"CuboidOfOneColumn", Type::kCuboid, 1, 2, 1, 40, {{-250, -250, -250}, {-50, 250, -250}}},
        NumberedCase{"SphereOfOneShellPolesAndEquator", Type::kSphere, 1, 4, 3, 0, kPolesAndEquator},
        NumberedCase{"SphereOfOneParallelIsThePole", Type::kSphere, 1, 4, 1, 0, {{0, 0, 250}}},
        NumberedCase{"SphereShellsFromTheCentre", Type::kSphere, 2, 1, 1, 0, {{0, 0, 0}, {0, 0, 250}}},
        NumberedCase{"SphereSurfaceOfOneParallel", Type::kSphereSurface, 7, 4, 1, 0, {{0, 0, 250}}},
        NumberedCase{"SphereSurfacePolesAndEquator", Type::kSphereSurface, 7, 4, 3, 0, kPolesAndEquator}),
    [](const testing::TestParamInfo<NumberedCase>& info) { return info.param.name; });

// A draw of exactly 1 (the fract of a tiny negative number) or a cube root that rounds up to
// 1 would name the cell past the last one.
struct CellCase {
    std::string name;
    double u;
    int count;
    int cell;
};

class Cells : public EmitterFixture, public testing::WithParamInterface<CellCase> {};

TEST_P(Cells, StayWithinTheCount) {
    startCommand();
    const Common::HostMath math(scope->inData());
    EXPECT_EQ(Common::cellOf(math, GetParam().u, GetParam().count), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(EmitterShapes, Cells,
                         testing::Values(CellCase{"DrawOfOneTakesTheLastCell", 1.0, 4, 3},
                                         CellCase{"DrawJustBelowOne", 0.9999999999999999, 4, 3},
                                         CellCase{"DrawOfZero", 0.0, 4, 0},
                                         CellCase{"MiddleOfACell", 0.6, 5, 3},
                                         CellCase{"CountOfZeroActsAsOne", 0.7, 0, 0},
                                         CellCase{"HugeCount", 0.5, 10000000, 5000000},
                                         CellCase{"NaNDrawTakesTheFirstCell", std::nan(""), 4, 0}),
                         [](const testing::TestParamInfo<CellCase>& info) { return info.param.name; });

}  // namespace
