// The atom effects as the host sees them: the shipped plug-in file loaded into a
// simulated host, one composition with one layer, and helpers to apply an effect, set
// its parameters and read what the host keeps of them (hidden and greyed flags).
// At the end the plug-in is unloaded and the host's ledgers must be clean.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Atom/CircleAtomParams.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"
#include "sim/project.h"

namespace AtomEffectTest {

inline constexpr const char* kCircle = "OrvaneCircleAtom";
inline constexpr const char* kRectangle = "OrvaneRectangleAtom";
inline constexpr const char* kQuadrangle = "OrvaneQuadrangleAtom";
inline constexpr const char* kTriangle = "OrvaneTriangleAtom";
inline constexpr const char* kCross = "OrvaneCrossAtom";
inline constexpr const char* kPolygon = "OrvanePolygonAtom";
inline constexpr const char* kRepeater = "OrvaneRepeaterAtom";
inline constexpr const char* kTransform = "OrvaneTransformAtom";
inline constexpr const char* kMoleculeRepeater = "OrvaneMoleculeRepeater";
inline constexpr const char* kMoleculeTransform = "OrvaneMoleculeTransform";

// Where each effect keeps its Repeater group.
inline constexpr int kCircleRepeaterBase = CircleAtom::Param::kRepeaterBase;
inline constexpr int kRepeaterAtomBase = 2;

class AtomEffectTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_TRUE(file) << error;
    }

    void TearDown() override {
        file.reset();
        std::string why;
        EXPECT_TRUE(host.clean(&why)) << why;
        EXPECT_EQ(host.records().escapedExceptions, 0);
    }

    Sim::EffectType& type(const char* matchName) {
        Sim::EffectType* found = file->find(matchName);
        EXPECT_NE(found, nullptr) << matchName;
        return *found;
    }

    // Applies the effect at the top of the layer's stack; null when the host refused it.
    Sim::EffectInstance* apply(const char* matchName) {
        Sim::EffectInstance* instance = nullptr;
        EXPECT_EQ(driver.applyEffect(layer, type(matchName), &instance), PF_Err_NONE) << matchName;
        return instance;
    }

    static void set(Sim::EffectInstance& effect, int index, std::vector<double> value) {
        effect.param(index).value.setConstant(std::move(value));
    }
    static bool hidden(const Sim::EffectInstance& effect, int index) {
        return (effect.param(index).stream.dynamicFlags & AEGP_DynStreamFlag_HIDDEN) != 0;
    }
    static bool greyed(const Sim::EffectInstance& effect, int index) {
        return (effect.param(index).def.ui_flags & PF_PUI_DISABLED) != 0;
    }

    PF_Err updateUi(Sim::EffectInstance& effect) { return driver.updateParamsUi(layer, effect, 0.0); }
    // The out flags of the last command sent.
    A_long lastOutFlags() { return host.records().commands.back().outFlags; }

    Sim::Host host;
    Sim::Driver driver{host};
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(64, 48);
    Sim::Layer& layer = comp.addSolidLayer("Layer", {1.0, 0.2, 0.4, 0.6});
    std::unique_ptr<Sim::PluginFile> file;  // unloaded before the host goes
};

}  // namespace AtomEffectTest
