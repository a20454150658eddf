// The Molecules effect loaded from the shipped plug-in file and applied to a layer of a
// 400 x 300 composition, with helpers to set its parameters and send it commands.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/MoleculesParams.h"
#include "sim/command_scope.h"
#include "sim/driver.h"
#include "sim/plugin_file.h"
#include "sim/project.h"
#include "support/sim_support.h"

namespace MoleculesTest {

inline constexpr PF_ParamFlags C = PF_ParamFlag_COLLAPSE_TWIRLY;
inline constexpr PF_ParamFlags F = PF_ParamFlag_CANNOT_TIME_VARY;
inline constexpr PF_ParamFlags S = PF_ParamFlag_SUPERVISE;

class EffectTest : public TestSupport::HostTest {
protected:
    void SetUp() override {
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_NE(file, nullptr) << error;
        type = file->find("OrvaneMolecules");
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(driver.applyEffect(layer, *type, &effect), PF_Err_NONE);
    }
    void TearDown() override {
        if (type && !type->globalData) type->globalData = savedGlobalData;  // set down what was set up
        file.reset();
        HostTest::TearDown();
    }

    void set(int index, std::vector<double> value) { effect->param(index).value.setConstant(std::move(value)); }
    double valueOf(int index) const { return effect->param(index).value.at(0.0).at(0); }

    // Commands run as if the host had lost the effect's global data.
    void dropGlobalData() {
        savedGlobalData = type->globalData;
        type->globalData = nullptr;
    }

    // The indices whose Effect Controls entry is greyed out.
    std::set<int> greyed() const {
        std::set<int> indices;
        for (int i = 0; i < static_cast<int>(effect->params().size()); ++i) {
            if (effect->param(i).def.ui_flags & PF_PUI_DISABLED) indices.insert(i);
        }
        return indices;
    }

    // A command scope on the effect at layer time 0.
    Sim::CommandSetup setup() {
        Sim::CommandSetup s;
        s.effect = effect;
        s.layer = &layer;
        s.timeScale = comp.timeScale();
        s.timeStep = comp.timeStep();
        return s;
    }

    const Sim::CommandRecord& lastCommand() { return host.records().commands.back(); }

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(400, 300);
    Sim::Layer& layer = comp.addSolidLayer("Molecules", Sim::Color{1.0, 0.2, 0.4, 0.6});
    Sim::Driver driver{host};
    std::unique_ptr<Sim::PluginFile> file;
    Sim::EffectType* type = nullptr;
    Sim::EffectInstance* effect = nullptr;
    PF_Handle savedGlobalData = nullptr;
};

}  // namespace MoleculesTest
