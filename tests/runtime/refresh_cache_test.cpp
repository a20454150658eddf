/*
 * Tests Common::RefreshCache as it runs from the effect at index 0 of a layer. It sets the refresh
 * popup (parameter 126) of every effect on that same layer whose match name is exactly
 * "OrvaneMolecules" to 2, and leaves effects on other layers at the default 1. When nothing
 * matches, no stream is fetched, and the first host error is returned at once.
 */
#include <gtest/gtest.h>

#include "OrvaneCommonParams.h"
#include "runtime_fixture.h"
#include "sim/faults.h"
#include "sim/host.h"

namespace {

using namespace RuntimeTest;

class RefreshCacheTest : public LayerTest {
protected:
    PF_Err refreshFrom(Sim::Layer& target, int effectIndex) {
        // The command runs at time 0.5, the same time refreshValue reads, and the last three
        // arguments are null.
        Command command(host, target, effectIndex, 0.5);
        return Common::RefreshCache(kPluginId, command.inData(), nullptr, nullptr, nullptr);
    }
    static double refreshValue(const Sim::EffectInstance& molecules) {
        // This reads the popup's first component at 0.5: 1 is its default, and 2 is the second
        // item, "Execute".
        return molecules.param(kMoleculesRefreshParam).value.at(0.5)[0];
    }
};

TEST_F(RefreshCacheTest, AsksEveryMoleculesEffectOnTheLayerToRenderAgain) {
    apply(layer, "OrvaneCircleAtom", elementParams());
    Sim::EffectInstance& first = apply(layer, "OrvaneMolecules", moleculesParams());
    apply(layer, "OrvaneOther", elementParams());
    Sim::EffectInstance& second = apply(layer, "OrvaneMolecules", moleculesParams());
    Sim::Layer& other = comp.addSolidLayer("Other", Sim::Color{});
    Sim::EffectInstance& elsewhere = apply(other, "OrvaneMolecules", moleculesParams());

    ASSERT_EQ(refreshFrom(layer, 0), PF_Err_NONE);
    EXPECT_EQ(refreshValue(first), 2.0);
    EXPECT_EQ(refreshValue(second), 2.0);
    EXPECT_EQ(refreshValue(elsewhere), 1.0);
    // There are exactly two writes, one for each Molecules effect on `layer`, and none for the one
    // on `other`.
    EXPECT_EQ(host.faults().callCount("AEGP_SetStreamValue"), 2);
}

TEST_F(RefreshCacheTest, ALayerWithoutMoleculesIsLeftAlone) {
    apply(layer, "OrvaneCircleAtom", elementParams());
    apply(layer, "OrvaneMoleculesX", moleculesParams());  // match names compare exactly
    ASSERT_EQ(refreshFrom(layer, 0), PF_Err_NONE);
    EXPECT_EQ(host.faults().callCount("AEGP_SetStreamValue"), 0);
    // With no exact match, not even a stream is fetched.
    EXPECT_EQ(host.faults().callCount("AEGP_GetNewEffectStreamByIndex"), 0);
}

TEST_F(RefreshCacheTest, StopsAtTheFirstError) {
    apply(layer, "OrvaneCircleAtom", elementParams());
    Sim::EffectInstance& first = apply(layer, "OrvaneMolecules", moleculesParams());
    Sim::EffectInstance& second = apply(layer, "OrvaneMolecules", moleculesParams());
    // The second name lookup is for `first`, so that lookup fails before any popup is set.
    host.faults().failCall("AEGP_GetEffectMatchName", 2, A_Err_GENERIC);
    EXPECT_EQ(refreshFrom(layer, 0), A_Err_GENERIC);
    EXPECT_EQ(refreshValue(first), 1.0);  // the element itself was the first name asked for
    EXPECT_EQ(refreshValue(second), 1.0);
    // Exactly two lookups show that the loop stops at the error instead of going on to `second`.
    EXPECT_EQ(host.faults().callCount("AEGP_GetEffectMatchName"), 2);
}

}  // namespace
