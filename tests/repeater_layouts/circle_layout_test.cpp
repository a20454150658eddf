/*
 * Checks how CircleLayout places copies on concentric rings, using the walk helper to list each
 * slot's position, indices and rotation. The parameterised cases fix radius 100 and radius2 300,
 * and vary the copy and ring counts, the central angle, the ring offset and the downsample. Two
 * further tests check the slot order, the indices and child delays, and auto-rotation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "Atom/CircleLayout.h"
#include "layout_walk.h"
#include "support/test_numbers.h"

namespace {

using namespace LayoutTest;

using TestSupport::kDegree;

struct CircleCase {
    const char* name;
    int numberX, numberY;
    double centralAngle;  // degrees
    double offsetY;       // fraction of a turn
    double downsample;
    std::vector<double> radii;   // per copy, output pixels
    std::vector<double> angles;  // per copy, degrees
    friend void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }
};

class CircleSlots : public testing::TestWithParam<CircleCase> {};

// Rings from "Radius" 100 to "Radius 2" 300 around a centre at the origin.
TEST_P(CircleSlots, RingsAndAngles) {
    const CircleCase& c = GetParam();
    Common::CircleLayout layout(nullptr);
    layout.numberX = c.numberX;
    layout.numberY = c.numberY;
    // The layout takes radians, while the cases are written in degrees.
    layout.centralAngle = c.centralAngle * kDegree;
    layout.radius = 100.0;
    layout.radius2 = 300.0;
    layout.offsetY = c.offsetY;
    // Both axes get the same downsample, which scales the radii to output pixels.
    const Walk w = walk(layout, staticParameters(c.downsample, c.downsample));
    ASSERT_EQ(w.slots.size(), c.radii.size());
    for (std::size_t i = 0; i < w.slots.size(); ++i) {
        const double a = c.angles[i] * kDegree;
        expectNear(w.slots[i].position, {c.radii[i] * std::cos(a), c.radii[i] * std::sin(a)}, c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RepeaterLayouts, CircleSlots,
    testing::Values(CircleCase{"FullTurnOfFour", 4, 1, 360, 0, 1, {100, 100, 100, 100}, {0, 90, 180, 270}},
                    CircleCase{"HalfTurnOfFour", 4, 1, 180, 0, 1, {100, 100, 100, 100}, {0, 45, 90, 135}},
                    CircleCase{"OneRingIgnoresOffsetY", 2, 1, 360, 0.5, 1, {100, 100}, {0, 180}},
                    CircleCase{"ThreeRings", 1, 3, 360, 0, 1, {100, 200, 300}, {0, 0, 0}},
                    CircleCase{"ThreeRingsAtHalfResolution", 1, 3, 360, 0, 0.5, {50, 100, 150}, {0, 0, 0}},
                    CircleCase{"OffsetYTurnsRingsProgressively", 1, 3, 360, 0.5, 1, {100, 200, 300}, {0, 90, 180}}),
    [](const testing::TestParamInfo<CircleCase>& info) { return info.param.name; });

// Offsets turn the rings only: order lookups, delays and colours stay with the slots.
TEST(CircleLayout, OrderRunsRingByRingAndOffsetsMoveNoIndex) {
    Common::CircleLayout layout(nullptr);
    layout.numberX = 3;
    layout.numberY = 2;
    layout.offsetX = 0.3;
    layout.offsetY = 0.7;
    const Walk w = walk(layout, staticParameters());
    ASSERT_EQ(w.slots.size(), 6u);
    // Slots run copy by copy within a ring, then ring by ring: slot 4 is copy 1 of ring 1 and
    // lookup 4 of 6 in the main order.
    for (int i = 0; i < 6; ++i) {
        const Slot& s = w.slots[std::size_t(i)];
        EXPECT_EQ(s.copy.identity, i % 3);
        EXPECT_EQ(s.rowIdentity, i / 3);
        EXPECT_EQ(s.copy.lookupMain, i);
        EXPECT_EQ(s.copy.divisorMain, 6.0);
        EXPECT_EQ(s.copy.divisorX, 3.0);
    }
    layout.delay = 1.0;
    layout.delayX = 10.0;
    layout.delayY = 100.0;
    // The three values scale delay, delayX and delayY in turn: 5 × 1 + 2 × 10 + 1 × 100 = 125
    // seconds before time 0.
    EXPECT_EQ(layout.childTime(0.0, {5, 2, 1}, 0.0), -(5.0 + 20.0 + 100.0));
}

TEST(CircleLayout, AutoRotateTurnsByTheCopysAngle) {
    Common::CircleLayout layout(nullptr);
    layout.numberX = 4;
    layout.centralAngle = 360 * kDegree;
    layout.numberY = 1;
    layout.rotation = 0.1;
    layout.autoRotate = true;
    const Walk w = walk(layout, staticParameters());
    // Copy 1 of 4 sits at 90°, and auto-rotate adds that angle to the 0.1-radian rotation.
    EXPECT_NEAR(w.slots[1].rotation, 90 * kDegree + 0.1, 1e-12);
}

}  // namespace
