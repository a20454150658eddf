// Installed effect types: keys, enumeration in installation order, names; apply,
// reorder, flags and removal of effect instances through the Effect suite.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/project_support.h"

namespace {

using TestSupport::handleOf;

class InstalledEffectsTest : public TestSupport::ProjectTest {
protected:
    const AEGP_EffectSuite3* effects() { return suites.EffectSuite3(); }

    // The stack of a layer as match names.
    static std::vector<std::string> stack(const Sim::Layer& of) {
        // Lists the layer's effects by match name, in stack order.
        std::vector<std::string> names;
        for (const auto& effect : of.effects()) names.push_back(effect->matchName());
        return names;
    }
};

TEST_F(InstalledEffectsTest, KeysAreNonZeroAndEnumerateInInstallationOrderWithTheirNames) {
    auto& services = host.projectServices();
    const auto first = services.installStandIn("OrvaneFirst", {}, "First Effect");
    // Installs a 60-character match name with no display name, to check how names are cut.
    const auto second = services.installStandIn(std::string(60, 'x'), {});
    EXPECT_NE(first, 0);
    EXPECT_NE(second, first);

    A_long count = 0;
    ASSERT_EQ(effects()->AEGP_GetNumInstalledEffects(&count), A_Err_NONE);
    EXPECT_EQ(count, 2);
    AEGP_InstalledEffectKey key = 0;
    // Key 0 starts the enumeration. The first key returned is the first one installed.
    ASSERT_EQ(effects()->AEGP_GetNextInstalledEffect(0, &key), A_Err_NONE);
    EXPECT_EQ(key, first);
    A_char name[AEGP_MAX_EFFECT_MATCH_NAME_SIZE + 1];
    ASSERT_EQ(effects()->AEGP_GetEffectMatchName(key, name), A_Err_NONE);
    EXPECT_STREQ(name, "OrvaneFirst");
    ASSERT_EQ(effects()->AEGP_GetEffectName(key, name), A_Err_NONE);
    EXPECT_STREQ(name, "First Effect");

    ASSERT_EQ(effects()->AEGP_GetNextInstalledEffect(key, &key), A_Err_NONE);
    EXPECT_EQ(key, second);
    ASSERT_EQ(effects()->AEGP_GetEffectMatchName(key, name), A_Err_NONE);
    // The 60 characters come back as the first 47 plus a terminator, so the buffer never
    // overflows.
    EXPECT_EQ(std::string(name), std::string(47, 'x'));  // cut to the buffer, terminated

    ASSERT_EQ(effects()->AEGP_GetNextInstalledEffect(key, &key), A_Err_NONE);
    // Asking for the key after the last installed effect returns 0, which ends the enumeration.
    EXPECT_EQ(key, 0);  // after the last
    // Key 0 names no effect: the call fails and the name buffer is emptied.
    EXPECT_EQ(effects()->AEGP_GetEffectMatchName(0, name), A_Err_PARAMETER);
    EXPECT_STREQ(name, "");
}

TEST_F(InstalledEffectsTest, AppliesReordersAndRemovesInstancesOfStandIns) {
    auto& services = host.projectServices();
    const auto keyA = services.installStandIn("A", {TestSupport::sliderParam("Amount", 3)});
    const auto keyB = services.installStandIn("B", {});
    AEGP_EffectRefH a = nullptr, b = nullptr;
    // Each apply appends to the end of the stack, giving A then B.
    ASSERT_EQ(effects()->AEGP_ApplyEffect(1, handleOf(layer), keyA, &a), A_Err_NONE);
    ASSERT_EQ(effects()->AEGP_ApplyEffect(1, handleOf(layer), keyB, &b), A_Err_NONE);
    EXPECT_EQ(stack(layer), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(layer.effects()[0]->params().size(), 2u);  // input layer and the slider
    EXPECT_EQ(layer.effects()[0]->name, u"A");

    AEGP_InstalledEffectKey key = 0;
    ASSERT_EQ(effects()->AEGP_GetInstalledKeyFromLayerEffect(b, &key), A_Err_NONE);
    EXPECT_EQ(key, keyB);

    ASSERT_EQ(effects()->AEGP_ReorderEffect(b, 0), A_Err_NONE);
    EXPECT_EQ(stack(layer), (std::vector<std::string>{"B", "A"}));
    // Valid positions run from 0 to count minus 1, so 2 is past the end of a two-effect stack.
    EXPECT_EQ(effects()->AEGP_ReorderEffect(b, 2), A_Err_PARAMETER);  // past the end
    EXPECT_EQ(effects()->AEGP_ReorderEffect(b, -1), A_Err_PARAMETER);

    A_long count = 0;
    ASSERT_EQ(effects()->AEGP_GetLayerNumEffects(handleOf(layer), &count), A_Err_NONE);
    EXPECT_EQ(count, 2);
    AEGP_EffectRefH byIndex = nullptr;
    // Index 1 is A, since B was just moved to the front.
    ASSERT_EQ(effects()->AEGP_GetLayerEffectByIndex(1, handleOf(layer), 1, &byIndex), A_Err_NONE);
    ASSERT_EQ(effects()->AEGP_GetInstalledKeyFromLayerEffect(byIndex, &key), A_Err_NONE);
    EXPECT_EQ(key, keyA);
    EXPECT_EQ(effects()->AEGP_DisposeEffect(byIndex), A_Err_NONE);
    // A failed lookup sets the output reference to null.
    EXPECT_EQ(effects()->AEGP_GetLayerEffectByIndex(1, handleOf(layer), 2, &byIndex), A_Err_PARAMETER);
    EXPECT_EQ(byIndex, nullptr);

    // A removed effect's references are stale but must still be disposed.
    ASSERT_EQ(effects()->AEGP_DeleteLayerEffect(a), A_Err_NONE);
    EXPECT_EQ(stack(layer), (std::vector<std::string>{"B"}));
    // Lookups through the stale reference fail, and the key is set to 0.
    EXPECT_EQ(effects()->AEGP_GetInstalledKeyFromLayerEffect(a, &key), A_Err_PARAMETER);
    EXPECT_EQ(key, 0);
    for (AEGP_EffectRefH ref : {a, b}) EXPECT_EQ(effects()->AEGP_DisposeEffect(ref), A_Err_NONE);
    // The second dispose of a fails, because each reference may be disposed only once.
    EXPECT_EQ(effects()->AEGP_DisposeEffect(a), A_Err_PARAMETER);  // twice
}

// An effect with an entry point: applying it runs its parameter setup.
PF_Err addOneSlider(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef**, PF_LayerDef*, void*) {
    // Answers only parameter setup, adding one slider. num_params counts the input layer plus that
    // slider.
    if (cmd != PF_Cmd_PARAMS_SETUP) return PF_Err_NONE;
    PF_ParamDef def{};
    def.param_type = PF_Param_SLIDER;
    std::strcpy(def.name, "Added");
    out->num_params = 2;
    return in->inter.add_param(in->effect_ref, -1, &def);
}

TEST_F(InstalledEffectsTest, ApplyingAnEffectWithAnEntryPointRunsItsParameterSetup) {
    Sim::EffectType type;
    type.matchName = "WithEntry";
    type.entry = addOneSlider;
    const auto key = host.projectServices().install(type);
    AEGP_EffectRefH ref = nullptr;
    ASSERT_EQ(effects()->AEGP_ApplyEffect(1, handleOf(other), key, &ref), A_Err_NONE);
    ASSERT_EQ(other.effects().size(), 1u);
    // The added slider sits at index 1, after the input layer.
    EXPECT_EQ(other.effects()[0]->findParam("Added"), 1);
    EXPECT_EQ(effects()->AEGP_DisposeEffect(ref), A_Err_NONE);
}

TEST_F(InstalledEffectsTest, FlagsKeepTheActiveBitAndOtherBitsByMask) {
    Sim::EffectInstance& effect = applyStandIn(layer, "A", {});
    AEGP_EffectRefH ref = nullptr;
    ASSERT_EQ(effects()->AEGP_GetLayerEffectByIndex(1, handleOf(layer), 0, &ref), A_Err_NONE);
    AEGP_EffectFlags flags = 0;
    ASSERT_EQ(effects()->AEGP_GetEffectFlags(ref, &flags), A_Err_NONE);
    EXPECT_EQ(flags, AEGP_EffectFlags_ACTIVE);
    ASSERT_EQ(effects()->AEGP_SetEffectFlags(ref, AEGP_EffectFlags_ACTIVE | 4, 4), A_Err_NONE);
    EXPECT_FALSE(effect.active);
    // This masked call adds bit 2 and keeps the bit 4 set before, so the next read shows 6.
    ASSERT_EQ(effects()->AEGP_SetEffectFlags(ref, 2, 2), A_Err_NONE);
    ASSERT_EQ(effects()->AEGP_GetEffectFlags(ref, &flags), A_Err_NONE);
    EXPECT_EQ(flags, 6);
    EXPECT_EQ(effects()->AEGP_DisposeEffect(ref), A_Err_NONE);
}

TEST_F(InstalledEffectsTest, TheCallingEffectAndItsLayerComeFromTheEffectReference) {
    Sim::EffectInstance& effect = applyStandIn(other, "A", {});
    // Sets up a command for this effect on other, so inData carries its effect_ref.
    commandFor(effect, 0.5, &other);
    const AEGP_PFInterfaceSuite1* pf = suites.PFInterfaceSuite1();
    AEGP_LayerH effectLayer = nullptr;
    ASSERT_EQ(pf->AEGP_GetEffectLayer(inData()->effect_ref, &effectLayer), A_Err_NONE);
    EXPECT_EQ(effectLayer, handleOf(other));
    AEGP_EffectRefH ref = nullptr;
    ASSERT_EQ(pf->AEGP_GetNewEffectForEffect(1, inData()->effect_ref, &ref), A_Err_NONE);
    AEGP_InstalledEffectKey key = 0;
    ASSERT_EQ(effects()->AEGP_GetInstalledKeyFromLayerEffect(ref, &key), A_Err_NONE);
    EXPECT_EQ(key, host.projectServices().keyOf(effect.type()));
    other.inPoint = 2.0;
    A_Time compTime{};
    // 15 at scale 30 is 0.5 s of effect time. Adding the 2 s in point gives 2.5 s, which is 75 at
    // scale 30.
    ASSERT_EQ(pf->AEGP_ConvertEffectToCompTime(inData()->effect_ref, 15, 30, &compTime), A_Err_NONE);
    EXPECT_EQ(compTime.value, 75);
    EXPECT_EQ(compTime.scale, 30u);
    EXPECT_EQ(effects()->AEGP_DisposeEffect(ref), A_Err_NONE);
}

// One reference from a lookup is left undisposed on purpose. host.clean reports it, and only then
// is it released.
TEST_F(InstalledEffectsTest, UndisposedReferencesAreLeaks) {
    applyStandIn(layer, "A", {});
    AEGP_EffectRefH ref = nullptr;
    ASSERT_EQ(effects()->AEGP_GetLayerEffectByIndex(1, handleOf(layer), 0, &ref), A_Err_NONE);
    std::string why;
    EXPECT_FALSE(host.clean(&why));
    EXPECT_NE(why.find("1 effect references not disposed"), std::string::npos) << why;
    EXPECT_EQ(effects()->AEGP_DisposeEffect(ref), A_Err_NONE);
}

TEST_F(InstalledEffectsTest, EveryCallCanBeMadeToFail) {
    host.projectServices().installStandIn("A", {});
    // With this fault set, the next call returns 7 and zeroes count. The call after it succeeds
    // again with the real count of 1.
    host.faults().failCall("AEGP_GetNumInstalledEffects", 1, 7);
    A_long count = 5;
    EXPECT_EQ(effects()->AEGP_GetNumInstalledEffects(&count), 7);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(effects()->AEGP_GetNumInstalledEffects(&count), A_Err_NONE);
    EXPECT_EQ(count, 1);
}

}  // namespace
