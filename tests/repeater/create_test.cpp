/*
 * Builds repeaters from the fixture's atom and repeater elements and checks what the result holds:
 * the settings carried over, the target read by the effector form, and the error code a failing
 * host call returns while the repeater is still produced. It also checks which parameter groups
 * each type value reads, through the host's logged read times, and which layout class each value
 * builds, through dynamic_cast on layout(). Every case calls startCommand before it builds a
 * repeater.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Atom/CircleLayout.h"
#include "Atom/CurveLayout.h"
#include "Atom/GridLayout.h"
#include "Atom/LineLayout.h"
#include "Atom/OutlineLayout.h"
#include "Atom/PathLayout.h"
#include "Atom/PointLayout.h"
#include "Atom/SampledLayout.h"
#include "Atom/SpiralLayout.h"
#include "Atom/TextLayerLayout.h"
#include "sim/faults.h"
#include "support/repeater_fixture.h"

namespace {

using namespace RepeaterTest;

// True when the layout's dynamic type is Layout or derives from it; used as a predicate in the
// type table.
template <typename Layout>
bool isA(const Common::RepeaterLayout& layout) {
    return dynamic_cast<const Layout*>(&layout) != nullptr;
}

class RepeaterCreate : public RepeaterFixture {};

TEST_F(RepeaterCreate, AtomFormCarriesTheAtomsSettings) {
    addAtomElement();
    startCommand();
    // The atom form keeps one child, starts a new group and is neither pure nor an effector.
    auto repeater = atomForm(0);
    ASSERT_TRUE(repeater);
    EXPECT_EQ(repeater->moleculeIndex, 4);
    EXPECT_EQ(repeater->repeaterType, 0);
    EXPECT_TRUE(repeater->newGroup);
    EXPECT_FALSE(repeater->isPure());
    EXPECT_FALSE(repeater->isEffector);
    EXPECT_EQ(repeater->base, kAtomBase);
    EXPECT_EQ(repeater->children.size(), 1u);
}

TEST_F(RepeaterCreate, EffectorFormReadsTargetAfterTheGroup) {
    addRepeaterElement();
    for (int targetValue : {1, 2, 3, 4}) {
        // Each pass sets the target and restarts the command, so each built repeater has to carry
        // its own value from 1 to 4.
        element->param(Common::Repeater::kTargetIndex).value.setConstant({double(targetValue)});
        startCommand();
        auto repeater = effectorForm(0);
        ASSERT_TRUE(repeater);
        EXPECT_EQ(repeater->target, targetValue);
        EXPECT_TRUE(repeater->isEffector);
        EXPECT_EQ(repeater->base, 2);
        EXPECT_EQ(repeater->moleculeIndex, 2);
        EXPECT_TRUE(repeater->children.empty());
    }
}

// A failed init is reported, yet out holds the new repeater (the caller drops it).
TEST_F(RepeaterCreate, FailedInitKeepsOutAndReturnsTheCode) {
    addRepeaterElement();
    startCommand();
    // When the stream lookup fails, the code comes back through err while a repeater is still
    // returned, its target left at 0.
    host.faults().failCall(Sim::Call::GetNewEffectStreamByIndex, 1, PF_Err_BAD_CALLBACK_PARAM);
    int err = 0;
    auto targetFailed = effectorForm(0, &err);
    EXPECT_EQ(err, PF_Err_BAD_CALLBACK_PARAM);
    ASSERT_TRUE(targetFailed);
    EXPECT_EQ(targetFailed->target, 0);

    // A failing value read in the atom form likewise returns its code alongside a non-null
    // repeater.
    host.faults().failCall(Sim::Call::GetNewStreamValue, 5, PF_Err_OUT_OF_MEMORY);
    auto bindingFailed = atomForm(0, &err);
    EXPECT_EQ(err, PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(bindingFailed);
}

// The Y order and Y transition group are read only by two-axis types.
TEST_F(RepeaterCreate, YGroupsBoundOnlyWithTwoAxes) {
    addAtomElement();
    // By the layout table below, Circle (4) and Grid (10, 11) read the Y groups, while Point,
    // Curve, the Plane sample at 12 and the out-of-range -1 do not; every type reads the X order.
    const struct {
        int type;
        bool boundY;
    } cases[] = {{0, false}, {3, false}, {4, true}, {10, true}, {11, true}, {12, false}, {-1, false}};
    for (const auto& c : cases) {
        startCommand();
        atomForm(c.type);
        EXPECT_EQ(!readTimes(kOrderY).empty(), c.boundY) << c.type;
        EXPECT_EQ(!readTimes(kTransitionY + Transition::kPosition).empty(), c.boundY) << c.type;
        EXPECT_FALSE(readTimes(kOrderX).empty()) << c.type;
    }
}

// Every 0-based type builds its layout; a separator builds the layout of the item after it,
// values outside 1..14 the Point layout.
TEST_F(RepeaterCreate, EveryTypeBuildsItsLayout) {
    using Outline = Common::OutlineLayout::Shape;
    using Sampled = Common::SampledLayout::Shape;
    // Outline and sampled layouts share one class per family, so these checks also compare the
    // shape each was built with.
    const auto outline = [](const Common::RepeaterLayout& l, Outline shape) {
        auto* o = dynamic_cast<const Common::OutlineLayout*>(&l);
        return o && o->shape() == shape;
    };
    const auto sampled = [](const Common::RepeaterLayout& l, Sampled shape) {
        auto* o = dynamic_cast<const Common::SampledLayout*>(&l);
        return o && o->shape() == shape;
    };
    // -1, 0 and 15 all give Point, and the pairs 1–2, 10–11 and 12–13 each give one layout, as a
    // separator takes the layout of the item after it.
    const struct {
        int type;
        std::function<bool(const Common::RepeaterLayout&)> is;
    } cases[] = {
        {-1, isA<Common::PointLayout>},
        {0, isA<Common::PointLayout>},
        {1, isA<Common::LineLayout>},
        {2, isA<Common::LineLayout>},
        {3, isA<Common::CurveLayout>},
        {4, isA<Common::CircleLayout>},
        {5, isA<Common::SpiralLayout>},
        {6, [&](const Common::RepeaterLayout& l) { return outline(l, Outline::Polygon); }},
        {7, [&](const Common::RepeaterLayout& l) { return outline(l, Outline::Rectangle); }},
        {8, isA<Common::PathLayout>},
        {9, isA<Common::TextLayerLayout>},
        {10, isA<Common::GridLayout>},
        {11, isA<Common::GridLayout>},
        {12, [&](const Common::RepeaterLayout& l) { return sampled(l, Sampled::Plane); }},
        {13, [&](const Common::RepeaterLayout& l) { return sampled(l, Sampled::Plane); }},
        {14, [&](const Common::RepeaterLayout& l) { return sampled(l, Sampled::Disk); }},
        {15, isA<Common::PointLayout>},
    };
    addAtomElement();
    // A single command serves the whole table, since each atomForm call builds afresh from the
    // same element.
    startCommand();
    for (const auto& c : cases) {
        auto repeater = atomForm(c.type);
        ASSERT_TRUE(repeater);
        EXPECT_TRUE(c.is(repeater->layout())) << c.type;
    }
}

}  // namespace
