// A project for tests of the AEGP project services: one composition (100 x 80,
// 30 fps) with two solid layers, stand-in effect types built from parameter lists,
// and a command scope for an effect on a layer. The fixture's suite handler is
// released before the host's ledgers are checked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "sim/command_scope.h"
#include "sim/project.h"
#include "support/sim_support.h"

namespace TestSupport {

// Parameters of stand-in effects; values are as the project stores them.
Sim::Param sliderParam(const char* name, double value);
Sim::Param floatParam(const char* name, double value);
Sim::Param checkboxParam(const char* name, bool value);
Sim::Param popupParam(const char* name, const char* items, int value);
Sim::Param pointParam(const char* name, double x, double y);
Sim::Param point3DParam(const char* name, double x, double y, double z);
Sim::Param colorParam(const char* name, double alpha, double red, double green, double blue);
Sim::Param layerParam(const char* name, int layerNumber);  // 0 none, -1 own layer

class ProjectTest : public HostTest {
protected:
    void TearDown() override;

    // Installs a stand-in and applies it at the bottom of the layer's stack.
    Sim::EffectInstance& applyStandIn(Sim::Layer& on, const std::string& matchName, std::vector<Sim::Param> params);
    // A command of effect on its layer at layer seconds; replaces the previous scope.
    Sim::CommandScope& commandFor(Sim::EffectInstance& effect, double seconds = 0.0, Sim::Layer* on = nullptr);
    PF_InData* inData() { return scope->inData(); }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(100, 80, 30, 1);
    Sim::Layer& layer = comp.addSolidLayer("First", {1.0, 0.0, 0.0, 1.0});
    Sim::Layer& other = comp.addSolidLayer("Second", {1.0, 0.0, 1.0, 0.0}, 40, 30);
    AEGP_SuiteHandler suites{host.basicSuite()};
    std::unique_ptr<Sim::CommandScope> scope;
};

AEGP_LayerH handleOf(Sim::Layer& layer);

}  // namespace TestSupport
