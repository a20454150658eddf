// An element effect stand-in of the simulated host on a 64 x 64 layer, given the parameter list
// of a real element, and commands of that element at a layer time: what the fixtures of the
// wrapping generators share. The generator under test is built on the command's effect handle.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "orvane/effect/effect_handle.h"
#include "sim/command_scope.h"
#include "sim/project.h"
#include "sim/project_services.h"
#include "support/sim_support.h"

namespace TestSupport {

class ElementFixture : public HostTest {
public:
    static constexpr int kPluginId = 1;
    static constexpr double kCentre = 32.0;  // the layer's centre, both axes

protected:
    explicit ElementFixture(A_long framesPerSecond = 30) : comp(project.addComposition(64, 64, framesPerSecond)) {}

    // Applies a stand-in under matchName and adds its parameters with paramsSetup.
    void applyElement(const std::string& matchName, const std::function<PF_Err(PF_InData*)>& paramsSetup) {
        applyElementEffect(matchName, [&](PF_InData* in, PF_OutData*) { return paramsSetup(in); });
    }
    // The same, with a real element's entry point adding the parameters.
    void applyElement(const std::string& matchName, PF_Err (*entryPoint)(PF_Cmd, PF_InData*, PF_OutData*, PF_ParamDef*[],
                                                                          PF_LayerDef*, void*)) {
        applyElementEffect(matchName, [&](PF_InData* in, PF_OutData* out) {
            return entryPoint(PF_Cmd_PARAMS_SETUP, in, out, nullptr, nullptr, nullptr);
        });
    }

    void TearDown() override {
        endCommand();
        HostTest::TearDown();
    }

    void setParam(int index, std::vector<double> value) { element->param(index).value.setConstant(std::move(value)); }
    void animateParam(int index, std::vector<Sim::Keyframe> keys) {
        element->param(index).value.setKeyframes(std::move(keys));
    }

    // Opens a command of the element at a layer time with a fresh effect handle; its frame
    // duration is timeStep / timeScale (one frame of the composition by default).
    void startCommand(double time = 0.0, std::optional<A_long> timeStep = {}, std::optional<A_u_long> timeScale = {}) {
        endCommand();
        Sim::CommandSetup setup = setupAt(time);
        if (timeStep) setup.timeStep = *timeStep;
        if (timeScale) setup.timeScale = *timeScale;
        scope = std::make_unique<Sim::CommandScope>(host, setup);
        suites = std::make_unique<AEGP_SuiteHandler>(scope->inData()->pica_basicP);
        AEGP_LayerH layerH = nullptr;
        ASSERT_EQ(suites->PFInterfaceSuite1()->AEGP_GetEffectLayer(scope->inData()->effect_ref, &layerH), A_Err_NONE);
        handle = std::make_shared<Orvane::EffectHandle>(kPluginId, scope->inData(), *suites);
        ASSERT_EQ(handle->init(layerH, 0), PF_Err_NONE);
    }
    // Releases what the last command built: the fixture's own objects first, then these.
    virtual void endCommand() {
        handle.reset();
        suites.reset();
        scope.reset();
    }

    // Layer seconds at which parameter index was read since the last clearLogs.
    std::vector<double> readTimesOf(int index) {
        std::vector<double> times;
        for (const Sim::StreamRead& read : host.projectServices().streamReads()) {
            if (read.owner == element && read.index == index) {
                times.push_back(double(read.time.value) / double(read.time.scale));
            }
        }
        return times;
    }

    Sim::Project project;
    Sim::Composition& comp;
    Sim::Layer& layer = comp.addSolidLayer("Layer", Sim::Color{});
    Sim::EffectInstance* element = nullptr;

    std::unique_ptr<Sim::CommandScope> scope;
    std::unique_ptr<AEGP_SuiteHandler> suites;
    std::shared_ptr<Orvane::EffectHandle> handle;

    // Of the commands started after they are set.
    Sim::BitDepth depth = Sim::BitDepth::Eight;
    PF_RationalScale downsample{1, 1};

private:
    void applyElementEffect(const std::string& matchName,
                            const std::function<PF_Err(PF_InData*, PF_OutData*)>& paramsSetup) {
        Sim::ProjectServices& services = host.projectServices();
        const AEGP_InstalledEffectKey key = services.installStandIn(matchName, {});
        element = &services.applyStandIn(layer, *services.installed(key));
        Sim::CommandScope setup(host, setupAt(0.0));
        ASSERT_EQ(paramsSetup(setup.inData(), setup.outData()), PF_Err_NONE);
    }

    Sim::CommandSetup setupAt(double time) {
        Sim::CommandSetup setup;
        setup.effect = element;
        setup.layer = &layer;
        setup.time = time;
        setup.timeScale = layer.composition().timeScale();
        setup.depth = depth;
        setup.downsampleX = setup.downsampleY = downsample;
        return setup;
    }
};

}  // namespace TestSupport
