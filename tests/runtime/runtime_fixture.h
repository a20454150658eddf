// Stand-in effects and a command on a layer for the element runtime tests: an element
// effect with one parameter of each value kind, and the Molecules effect as far as its
// elements reach it (match name "OrvaneMolecules", parameter 126 the refresh popup).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "orvane/effect/effect_handle.h"
#include "sim/command_scope.h"
#include "sim/project.h"
#include "support/sim_support.h"

namespace RuntimeTest {

inline constexpr int kPluginId = 1;

inline Sim::Param standInParam(PF_ParamType type, const char* name, std::vector<double> value,
                               PF_ParamFlags flags = 0, std::string items = {}) {
    Sim::Param p{};
    p.def.param_type = type;
    std::snprintf(p.def.name, sizeof p.def.name, "%s", name);
    p.def.flags = flags;
    p.itemText = std::move(items);
    p.value = Sim::ParamValue(std::move(value));
    return p;
}

// Parameters of the element stand-in, after the input layer.
enum ElementParam { kAnimated = 1, kConstant, kCheckbox, kColor, kPoint, kPoint3D, kSecondAnimated };

inline std::vector<Sim::Param> elementParams() {
    return {standInParam(PF_Param_FLOAT_SLIDER, "Animated", {0.0}),
            standInParam(PF_Param_FLOAT_SLIDER, "Constant", {-2.7}),
            standInParam(PF_Param_CHECKBOX, "Check", {1.0}),
            standInParam(PF_Param_COLOR, "Color", {1.0, 0.25, 0.5, 0.75}),
            standInParam(PF_Param_POINT, "Point", {12.5, -3.25}),
            standInParam(PF_Param_POINT_3D, "Point 3D", {1.5, 2.5, -3.5}),
            standInParam(PF_Param_FLOAT_SLIDER, "Second", {0.0})};
}

inline constexpr int kMoleculesRefreshParam = 126;

// The Molecules stand-in: 125 placeholders, then the refresh popup.
inline std::vector<Sim::Param> moleculesParams() {
    std::vector<Sim::Param> params;
    for (int i = 1; i < kMoleculesRefreshParam; ++i) params.push_back(standInParam(PF_Param_FLOAT_SLIDER, "Unused", {0.0}));
    Sim::Param refresh = standInParam(
        PF_Param_POPUP, "Refresh Cache?", {1.0},
        PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_COLLAPSE_TWIRLY | PF_ParamFlag_SUPERVISE, "Refresh Cache?|Execute");
    refresh.def.uu.id = kMoleculesRefreshParam;
    refresh.def.u.pd.num_choices = 2;
    refresh.def.u.pd.dephault = 1;
    params.push_back(std::move(refresh));
    return params;
}

// A host with one composition whose first layer can carry stand-in effects.
class LayerTest : public TestSupport::HostTest {
protected:
    Sim::EffectInstance& apply(Sim::Layer& target, const std::string& matchName, std::vector<Sim::Param> params) {
        Sim::ProjectServices& services = host.projectServices();
        const AEGP_InstalledEffectKey key = services.installStandIn(matchName, std::move(params));
        return services.applyStandIn(target, *services.installed(key));
    }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(64, 64);
    Sim::Layer& layer = comp.addSolidLayer("Layer", Sim::Color{});
};

// One command of an effect on the layer, at a layer time: its in data, suites, and a
// handle on the layer's effect at `effectIndex`.
class Command {
public:
    Command(Sim::Host& host, Sim::Layer& layer, int effectIndex, double time)
        : scope_(host, setupFor(layer, effectIndex, time)),
          suites_(scope_.inData()->pica_basicP),
          effect_(kPluginId, scope_.inData(), suites_) {
        AEGP_LayerH layerH = nullptr;
        EXPECT_EQ(suites_.PFInterfaceSuite1()->AEGP_GetEffectLayer(scope_.inData()->effect_ref, &layerH), A_Err_NONE);
        EXPECT_EQ(effect_.init(layerH, effectIndex), PF_Err_NONE);
    }

    PF_InData* inData() { return scope_.inData(); }
    AEGP_SuiteHandler& suites() { return suites_; }
    AEGP_EffectRefH effect() const { return effect_.get(); }

private:
    static Sim::CommandSetup setupFor(Sim::Layer& layer, int effectIndex, double time) {
        Sim::CommandSetup setup;
        setup.layer = &layer;
        setup.effect = layer.effects().at(static_cast<std::size_t>(effectIndex)).get();
        setup.time = time;
        setup.timeScale = layer.composition().timeScale();
        return setup;
    }

    Sim::CommandScope scope_;
    AEGP_SuiteHandler suites_;
    Orvane::EffectHandle effect_;
};

}  // namespace RuntimeTest
