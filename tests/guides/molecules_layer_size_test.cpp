// The size of a layer chosen in the Molecules effect on the guide's layer, looked up
// through the simulated host with stand-in effects.
#include <gtest/gtest.h>

#include "Common/MoleculesParams.h"
#include "OrvaneGui.h"
#include "support/project_support.h"

namespace {

using Orvane::Vector2;
using Size = std::optional<Vector2<int>>;

// Composition layer numbers to choose (0: none) in "Layer 1".."Layer 10" and "Map 1".."Map 10".
struct Choices {
    // Slot 0 is "Layer 1" (or "Map 1"), and slot 9 is "Layer 10".
    int layer[10] = {};
    int map[10] = {};
};

// The guide effect sits first on the layer; Molecules and the decoy are installed with identical
// parameter lists, so only the installed key tells them apart.
class MoleculesLayerSizeTest : public TestSupport::ProjectTest {
protected:
    void SetUp() override {
        guide = &applyStandIn(layer, "Guide", {TestSupport::sliderParam("Slider", 0)});
        auto& services = host.projectServices();
        moleculesKey = services.installStandIn("OrvaneMolecules", moleculesParams());
        decoyKey = services.installStandIn("Decoy", moleculesParams());
    }

    // Parameters 1..54 of the Molecules effect, nothing chosen in its layer choosers.
    static std::vector<Sim::Param> moleculesParams() {
        std::vector<Sim::Param> params;
        // Runs from 1 to kParamMap1 + 9 inclusive; the ten Layer slots and every index from
        // kParamMap1 on become layer choosers, and since the loop ends there, that covers exactly
        // the ten Map slots.
        for (int index = 1; index <= Molecules::kParamMap1 + 9; ++index) {
            const bool chooser = (index >= Molecules::kParamLayer1 && index < Molecules::kParamLayer1 + 10) ||
                                 index >= Molecules::kParamMap1;
            params.push_back(chooser ? TestSupport::layerParam("Layer", 0) : TestSupport::sliderParam("Other", 0));
        }
        return params;
    }
    Sim::EffectInstance& addEffect(AEGP_InstalledEffectKey key, const Choices& chosen, bool active = true) {
        auto& services = host.projectServices();
        // Appends the new instance after every effect already on the layer, so call order is stack
        // order.
        Sim::EffectInstance& added = services.applyStandIn(layer, *services.installed(key));
        for (int slot = 0; slot < 10; ++slot) {
            added.param(Molecules::kParamLayer1 + slot).value.setConstant({double(chosen.layer[slot])});
            added.param(Molecules::kParamMap1 + slot).value.setConstant({double(chosen.map[slot])});
        }
        // An inactive instance stays in the stack but is passed over by the lookup.
        added.active = active;
        return added;
    }
    Sim::EffectInstance& addMolecules(const Choices& chosen, bool active = true) {
        return addEffect(moleculesKey, chosen, active);
    }

    // n is the zero-based slot; the command is set up as if sent to the guide effect before the
    // lookup runs.
    PF_Err layerSize(int n, Size& size) {
        commandFor(*guide);
        return Common::getMoleculesLayerSize(1, inData(), suites, n, size);
    }
    PF_Err mapSize(int n, Size& size) {
        commandFor(*guide);
        return Common::getMoleculesMapSize(1, inData(), suites, n, size);
    }

    Sim::EffectInstance* guide = nullptr;
    AEGP_InstalledEffectKey moleculesKey = 0, decoyKey = 0;
};

Choices layerChosen(int slot, int number) {
    Choices c;
    c.layer[slot] = number;
    return c;
}

// Each case rebuilds the stack behind the guide in order; a chosen layer number 2 is expected to
// give 40 x 30, and a first active Molecules effect with an empty slot yields no size even when a
// later one has a choice.
TEST_F(MoleculesLayerSizeTest, TheFirstActiveMoleculesEffectDecides) {
    Choices mapTen;
    mapTen.map[9] = 2;
    const struct {
        const char* name;
        std::vector<std::pair<bool, std::pair<Choices, bool>>> effects;  // a Molecules effect?, choices, active
        bool map;
        int n;
        Size size;
    } cases[] = {
        {"no Molecules effect", {}, false, 0, std::nullopt},
        {"a look-alike is not Molecules", {{false, {layerChosen(0, 2), true}}}, false, 0, std::nullopt},
        {"layer 3 chosen", {{true, {layerChosen(2, 2), true}}}, false, 2, Vector2<int>(40, 30)},
        {"nothing chosen in layer 1", {{true, {layerChosen(2, 2), true}}}, false, 0, std::nullopt},
        {"map 10 chosen", {{true, {mapTen, true}}}, true, 9, Vector2<int>(40, 30)},
        {"layer 10 is not map 10", {{true, {mapTen, true}}}, false, 9, std::nullopt},
        {"an inactive one is passed over",
         {{true, {layerChosen(0, 1), false}}, {true, {layerChosen(0, 2), true}}},
         false, 0, Vector2<int>(40, 30)},
        {"an empty choice ends the search",
         {{true, {Choices{}, true}}, {true, {layerChosen(0, 2), true}}}, false, 0,
         std::nullopt},
    };
    for (const auto& c : cases) {
        // Drops every effect the previous case added, keeping the guide at index 0.
        layer.effects().resize(1);  // the guide only
        for (const auto& e : c.effects) addEffect(e.first ? moleculesKey : decoyKey, e.second.first, e.second.second);
        // A sentinel value, so a case expecting nullopt proves the lookup cleared the size rather
        // than leaving it untouched.
        Size size = Vector2<int>(-1, -1);
        EXPECT_EQ(c.map ? mapSize(c.n, size) : layerSize(c.n, size), PF_Err_NONE) << c.name;
        EXPECT_EQ(size, c.size) << c.name;
    }
}

// With no source item, the chosen layer's size comes from its composition, 100 x 80.
TEST_F(MoleculesLayerSizeTest, ALayerWithoutSourceHasItsCompositionsSize) {
    other.hasSourceItem = false;
    addMolecules(layerChosen(0, 2));
    Size size;
    ASSERT_EQ(layerSize(0, size), PF_Err_NONE);
    EXPECT_EQ(size, Vector2<int>(100, 80));
}

// Any n outside 0 to 9 must fail with PF_Err_INVALID_INDEX for both lookups, clear the size, and
// read no effect stream at all.
TEST_F(MoleculesLayerSizeTest, SlotsOutsideTheTenReadNothing) {
    addMolecules(layerChosen(0, 2));
    for (int n : {-1, 10, 45}) {
        const int streams = host.faults().callCount(Sim::Call::GetNewEffectStreamByIndex);
        Size size = Vector2<int>(1, 1);
        EXPECT_EQ(layerSize(n, size), PF_Err_INVALID_INDEX) << n;
        EXPECT_EQ(mapSize(n, size), PF_Err_INVALID_INDEX) << n;
        EXPECT_EQ(size, std::nullopt) << n;
        EXPECT_EQ(host.faults().callCount(Sim::Call::GetNewEffectStreamByIndex), streams) << n;
    }
}

// Each case fails one named host call once with code 21, which must come back unchanged; failures
// before a layer was found leave the size empty, while failures after it set it to (0, 0).
TEST_F(MoleculesLayerSizeTest, AHostErrorIsReturnedWithAZeroSizeOnceALayerWasChosen) {
    addMolecules(layerChosen(0, 2));
    const struct {
        const char* call;
        Size size;
    } cases[] = {
        {"AEGP_GetLayerNumEffects", std::nullopt},
        {"AEGP_GetNewStreamValue", std::nullopt},
        {"AEGP_GetLayerSourceItem", Vector2<int>(0, 0)},
        {"AEGP_GetItemDimensions", Vector2<int>(0, 0)},
    };
    for (const auto& c : cases) {
        host.faults().failCall(c.call, 1, 21);
        Size size;
        EXPECT_EQ(layerSize(0, size), 21) << c.call;
        EXPECT_EQ(size, c.size) << c.call;
        // Cleared so the next case starts with no pending fault.
        host.faults().clearCallFaults(c.call);
    }
}

}  // namespace
