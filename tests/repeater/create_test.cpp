#include <gtest/gtest.h>

#include "sim/faults.h"
#include "support/repeater_fixture.h"

namespace {

using namespace RepeaterTest;

class RepeaterCreate : public RepeaterFixture {};

TEST_F(RepeaterCreate, AtomFormCarriesTheAtomsSettings) {
    addAtomElement();
    startCommand();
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
    host.faults().failCall(Sim::Call::GetNewEffectStreamByIndex, 1, PF_Err_BAD_CALLBACK_PARAM);
    int err = 0;
    auto targetFailed = effectorForm(0, &err);
    EXPECT_EQ(err, PF_Err_BAD_CALLBACK_PARAM);
    ASSERT_TRUE(targetFailed);
    EXPECT_EQ(targetFailed->target, 0);

    host.faults().failCall(Sim::Call::GetNewStreamValue, 5, PF_Err_OUT_OF_MEMORY);
    auto bindingFailed = atomForm(0, &err);
    EXPECT_EQ(err, PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(bindingFailed);
}

// The Y order and Y transition group are read only by two-axis types.
TEST_F(RepeaterCreate, YGroupsBoundOnlyWithTwoAxes) {
    addAtomElement();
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

// Types 1..14 have layouts of their own, not built yet: they draw nothing rather than a Point.
TEST_F(RepeaterCreate, OnlyPointTypesDrawForNow) {
    addAtomElement();
    startCommand();
    for (int type = -2; type <= 16; ++type) {
        log.clear();
        auto repeater = atomForm(type);
        ASSERT_TRUE(repeater);
        EXPECT_EQ(draw(*repeater), 0);
        const bool point = type < 1 || type > 14;
        EXPECT_EQ(log.size(), point ? 1u : 0u) << type;
    }
}

}  // namespace
