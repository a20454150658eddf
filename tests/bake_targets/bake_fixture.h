// Bake targets in the simulated host: the Molecules effect (a stand-in) on the first
// layer, whose in point lies at 1 s so that source-layer and composition times differ,
// and, once installed, the control effect of the plug-in file. Baked layers are appended
// to the composition after the two solid layers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/MoleculeControlParams.h"
#include "Common/MoleculesParams.h"
#include "OrvaneNullLayer.h"
#include "sim/plugin_file.h"
#include "support/project_support.h"

namespace BakeTests {

using Molecules::kBakeLight;
using Molecules::kBakeShape;
using Molecules::kBakeShapeExpression;

constexpr int kPluginId = 7;
constexpr double kSourceInPoint = 1.0;  // composition seconds

class BakeFixture : public TestSupport::ProjectTest {
protected:
    void SetUp() override {
        molecules = &applyStandIn(layer, "OrvaneMolecules", {});
        layer.inPoint = kSourceInPoint;
        commandFor(*molecules);
    }
    void TearDown() override {
        if (target) {
            EXPECT_EQ(target->dispose(), PF_Err_NONE);
        }
        target.reset();
        plugin.reset();
        ProjectTest::TearDown();
    }

    // Loads the plug-in file, which installs the control effect among its effects.
    void installControl() {
        std::string error;
        plugin = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
        ASSERT_NE(plugin, nullptr) << error;
    }
    PF_Err make(int bakeType) {
        return Common::NullLayer::create(kPluginId, inData(), suites, reinterpret_cast<AEGP_CompH>(&comp),
                                         TestSupport::handleOf(layer), bakeType, target);
    }
    std::size_t layerCount() const { return comp.layers().size(); }
    // The layer the last init made.
    Sim::Layer& baked() { return *comp.layers().back(); }
    int calls(const char* name) { return host.faults().callCount(name); }

    Sim::EffectInstance* molecules = nullptr;
    std::unique_ptr<Sim::PluginFile> plugin;
    std::unique_ptr<Common::NullLayer> target;
};

// Times (layer seconds) and values of a value's keyframes.
inline std::vector<double> keyTimes(const Sim::ParamValue& value) {
    std::vector<double> times;
    for (const Sim::Keyframe& k : value.keyframes()) times.push_back(k.time);
    return times;
}
inline std::vector<std::vector<double>> keyValues(const Sim::ParamValue& value) {
    std::vector<std::vector<double>> values;
    for (const Sim::Keyframe& k : value.keyframes()) values.push_back(k.value);
    return values;
}

}  // namespace BakeTests
