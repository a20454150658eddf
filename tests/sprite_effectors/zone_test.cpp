// The zone weight of the effector base: every mode at the points that decide it, inversion,
// a hard edge, and the rotated frame.
#include <gtest/gtest.h>

#include "SpriteEffector/SpriteEffector.h"
#include "sprite_effectors/effector_fixture.h"

namespace {

using namespace EffectorTest;
using Zone = Common::SpriteEffectorBase::Zone;
using Point = Orvane::Vector3<double>;

// One parameterised row: the name used for the test suffix and failure output, the zone, the point
// to sample and the weight expected there.
struct ZoneCase {
    const char* name;
    Zone zone;
    Point p;
    double weight;
};

// gtest calls this to print a failing parameter, so a failure shows the case name instead of the
// raw bytes of the struct.
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

// Every case starts here: centre (100, 50, 10), radius 200 and falloff 100. A sphere is therefore
// expected to weigh 1 up to 200 away and reach 0 at 300. At 250 that is 1 - 50/100 = 0.5, and
// power 2 squares it to 0.25.
Zone zoneOf(int mode, double radius = 200, double falloff = 100, double power = 1, bool invert = false) {
    Zone z;
    z.mode = mode;
    z.center = {100, 50};
    z.centerZ = 10;
    z.radius = radius;
    z.width = 200;
    z.height = 100;
    z.depth = 100;
    z.falloff = falloff;
    z.power = power;
    z.invert = invert;
    return z;
}

// Cuboid mode with radius 0 and falloff 50, turned a quarter turn about z. A point 125 above the
// centre in y then lies 25 past the half width of 100 along the local x, so 1 - 25/50 = 0.5.
// Unrotated, it would lie 75 past the half height of 50, beyond the falloff.
Zone rotatedCuboid() {
    Zone z = zoneOf(6, 0, 50);
    z.rotationZ = 1.5707963267948966;  // x now runs along the layer's y
    return z;
}

class ZoneWeight : public EffectorFixture, public testing::WithParamInterface<ZoneCase> {};

// The element is registered before build, and generateZoneFunc returns a callable that is
// evaluated at the case's point.
TEST_P(ZoneWeight, At) {
    element(kEffectorName);
    auto effector = build<Common::SpriteEffector>();
    const ZoneCase& c = GetParam();
    EXPECT_NEAR(effector->generateZoneFunc(c.zone)(c.p), c.weight, 1e-12);
}

// Worked numbers: inverted at 275 gives 1 - 0.25 = 0.75. The half space is full from x = 100 on
// and falls to 0 at x = 0. The cuboid at (200, 125) sits on the x face and 25 past the y half
// extent of 50, and only that larger excess counts, giving 0.5.
INSTANTIATE_TEST_SUITE_P(
    Modes, ZoneWeight,
    testing::Values(
        ZoneCase{"WholeEverywhere", zoneOf(1), {1e6, -1e6, 3}, 1.0},
        ZoneCase{"SeparatorIsWhole", zoneOf(2), {0, 0, 0}, 1.0},
        ZoneCase{"UnknownModeIsWhole", zoneOf(9), {0, 0, 0}, 1.0},
        ZoneCase{"WholeInvertedIsZero", zoneOf(1, 200, 100, 1, true), {100, 50, 10}, 0.0},
        ZoneCase{"SphereInside", zoneOf(5), {100 + 150, 50, 10}, 1.0},
        ZoneCase{"SphereBoundary", zoneOf(5), {100, 50 + 200, 10}, 1.0},
        ZoneCase{"SphereBandMiddle", zoneOf(5), {100, 50, 10 + 250}, 0.5},
        ZoneCase{"SphereOuterEdge", zoneOf(5), {100 + 300, 50, 10}, 0.0},
        ZoneCase{"SpherePowerTwo", zoneOf(5, 200, 100, 2), {100 + 250, 50, 10}, 0.25},
        ZoneCase{"SphereInverted", zoneOf(5, 200, 100, 1, true), {100 + 275, 50, 10}, 0.75},
        ZoneCase{"SphereHardEdgeIn", zoneOf(5, 200, 0), {100 + 200, 50, 10}, 1.0},
        ZoneCase{"SphereHardEdgeOut", zoneOf(5, 200, 0), {100 + 200.001, 50, 10}, 0.0},
        ZoneCase{"LineIgnoresX", zoneOf(4), {1e5, 50 + 250, 10}, 0.5},
        ZoneCase{"LineMeasuresZ", zoneOf(4), {100, 50, 10 - 275}, 0.25},
        ZoneCase{"HalfSpaceFullSide", zoneOf(3), {100 + 1e4, -1e4, 1e4}, 1.0},
        ZoneCase{"HalfSpacePlane", zoneOf(3), {100, 0, 0}, 1.0},
        ZoneCase{"HalfSpaceBand", zoneOf(3), {100 - 50, 0, 0}, 0.5},
        ZoneCase{"HalfSpaceBeyond", zoneOf(3), {100 - 100, 0, 0}, 0.0},
        ZoneCase{"CuboidInside", zoneOf(6, 0, 50), {100 + 99, 50 + 49, 10 - 49}, 1.0},
        ZoneCase{"CuboidLargestAxisCounts", zoneOf(6, 0, 50), {100 + 100, 50 + 75, 10}, 0.5},
        ZoneCase{"CuboidRotatedFollowsFrame", rotatedCuboid(), {100, 50 + 125, 10}, 0.5}),
    [](const testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

}  // namespace
