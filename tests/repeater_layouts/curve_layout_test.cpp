#include <gtest/gtest.h>

#include <cmath>

#include "Atom/CurveLayout.h"
#include "layout_walk.h"
#include "support/test_numbers.h"

namespace {

using namespace LayoutTest;

using TestSupport::kPi;

// A straight "curve" from (100, 200) to (400, 200) with the layer centre as "Repeater Center"
// and the default path transform (anchor at the position, 100 %).
class CurveLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        layout.center = {320.0, 240.0};
        layout.points[0] = {100.0, 200.0};
        layout.points[1] = {200.0, 200.0};
        layout.points[2] = {300.0, 200.0};
        layout.points[3] = {400.0, 200.0};
        layout.pathTransform.anchorPoint = layout.pathTransform.position = {320.0, 240.0};
        layout.pathTransform.scale = 1.0;
    }
    Common::CurveLayout layout{nullptr};
};

TEST_F(CurveLayoutTest, BothEndsHoldACopy) {
    layout.numberX = 2;
    const Walk w = walk(layout, staticParameters());
    ASSERT_EQ(w.slots.size(), 2u);
    expectNear(w.slots[0].position, {100.0, 200.0}, "first point");
    expectNear(w.slots[1].position, {400.0, 200.0}, "last point");
    EXPECT_EQ(w.slots[1].copy.divisorMain, 1.0);
}

// A fraction of a slot slides the copies off the ends and draws one fewer.
TEST_F(CurveLayoutTest, FractionalOffsetDrawsBetweenTheSlots) {
    layout.numberX = 4;
    layout.offsetX = 0.125;
    const Walk w = walk(layout, staticParameters());
    ASSERT_EQ(w.slots.size(), 3u);
    EXPECT_NEAR(w.slots[0].position.x, 150.0, 1e-6);
    EXPECT_NEAR(w.slots[2].position.x, 350.0, 1e-6);
}

TEST_F(CurveLayoutTest, RepeaterCenterAndPathTransformMoveTheCurve) {
    layout.numberX = 1;
    layout.center = {330.0, 240.0};
    layout.pathTransform.rotation = kPi;
    layout.autoRotate = true;
    const Walk w = walk(layout, staticParameters(0.5, 0.5));
    // (100, 200) turned half a turn about (320, 240) is (540, 280); at half size, plus 5.
    expectNear(w.slots[0].position, {275.0, 140.0}, "transformed");
    // Direction (1, 0): a quarter turn, plus the path rotation.
    EXPECT_NEAR(w.slots[0].rotation, kPi / 2 + kPi, 1e-12);
}

// The curve is built once per set of control points; moving only the transform reuses it.
TEST_F(CurveLayoutTest, CurvesAreBuiltPerControlPointSet) {
    layout.numberX = 3;
    walk(layout, staticParameters());
    layout.pathTransform.position = {0.0, 0.0};
    layout.center = {0.0, 0.0};
    walk(layout, staticParameters());
    EXPECT_EQ(layout.cache().loads(), 1u);
    layout.points[3] = {500.0, 200.0};
    walk(layout, staticParameters());
    layout.points[3] = {400.0, 200.0};
    walk(layout, staticParameters());
    EXPECT_EQ(layout.cache().loads(), 2u);
}

// Every control point on one spot: every copy sits there.
TEST_F(CurveLayoutTest, DegenerateCurveHoldsEveryCopyOnItsPoint) {
    for (auto& p : layout.points) p = {50.0, 60.0};
    layout.numberX = 3;
    for (const Slot& s : walk(layout, staticParameters()).slots) expectNear(s.position, {50.0, 60.0}, "spot");
}

}  // namespace
