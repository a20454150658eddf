#include "support/project_support.h"

#include <cstring>

namespace TestSupport {

namespace {

// The def is zero-initialised and at most size - 1 bytes are copied, so a long name is cut short
// but still ends in a zero byte.
Sim::Param makeParam(PF_ParamType type, const char* name, std::vector<double> value, std::string items = {}) {
    PF_ParamDef def{};
    def.param_type = type;
    std::strncpy(def.name, name, sizeof def.name - 1);
    return Sim::Param{def, std::move(items), Sim::ParamValue(std::move(value)), {}};
}

}  // namespace

Sim::Param sliderParam(const char* name, double value) { return makeParam(PF_Param_SLIDER, name, {value}); }
Sim::Param floatParam(const char* name, double value) { return makeParam(PF_Param_FLOAT_SLIDER, name, {value}); }
Sim::Param checkboxParam(const char* name, bool value) {
    // A checkbox is stored as 1.0 or 0.0.
    return makeParam(PF_Param_CHECKBOX, name, {value ? 1.0 : 0.0});
}
Sim::Param popupParam(const char* name, const char* items, int value) {
    // The popup's choice is stored as a double, and its item string goes in alongside it.
    return makeParam(PF_Param_POPUP, name, {double(value)}, items);
}
Sim::Param pointParam(const char* name, double x, double y) { return makeParam(PF_Param_POINT, name, {x, y}); }
Sim::Param point3DParam(const char* name, double x, double y, double z) {
    return makeParam(PF_Param_POINT_3D, name, {x, y, z});
}
Sim::Param colorParam(const char* name, double alpha, double red, double green, double blue) {
    return makeParam(PF_Param_COLOR, name, {alpha, red, green, blue});
}
Sim::Param layerParam(const char* name, int layerNumber) {
    return makeParam(PF_Param_LAYER, name, {double(layerNumber)});
}

// Suites and the scope are released first, so they are not counted as outstanding when
// HostTest::TearDown checks the ledgers.
void ProjectTest::TearDown() {
    suites.ReleaseAllSuites();
    scope.reset();
    HostTest::TearDown();
}

Sim::EffectInstance& ProjectTest::applyStandIn(Sim::Layer& on, const std::string& matchName,
                                               std::vector<Sim::Param> params) {
    auto& services = host.projectServices();
    const AEGP_InstalledEffectKey key = services.installStandIn(matchName, std::move(params));
    return services.applyStandIn(on, *services.installed(key));
}

// With no layer given, the command runs on the fixture's first layer; time scale and step come
// from the composition.
Sim::CommandScope& ProjectTest::commandFor(Sim::EffectInstance& effect, double seconds, Sim::Layer* on) {
    Sim::CommandSetup setup;
    setup.effect = &effect;
    setup.layer = on ? on : &layer;
    setup.time = seconds;
    setup.timeScale = comp.timeScale();
    setup.timeStep = comp.timeStep();
    // The old scope is destroyed before the new one is built, so two command scopes never live at
    // once.
    scope.reset();
    scope = std::make_unique<Sim::CommandScope>(host, setup);
    return *scope;
}

// The handle is the layer object's own address, cast to the opaque handle type.
AEGP_LayerH handleOf(Sim::Layer& layer) { return reinterpret_cast<AEGP_LayerH>(&layer); }

}  // namespace TestSupport
