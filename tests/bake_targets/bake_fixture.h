// Bake targets in the simulated host: the Molecules effect (a stand-in) on the first
// layer, whose in point lies at 1 s so that source-layer and composition times differ,
// and a stand-in control effect with the control effect's match name and parameter
// kinds. Baked layers are appended to the composition after the two solid layers.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "App/MoleculesParams.h"
#include "Sprite/MoleculeControlParams.h"
#include "Sprite/NullLayer.h"
#include "support/project_support.h"

namespace BakeTests {

using Molecules::kBakeLight;
using Molecules::kBakeShape;
using Molecules::kBakeShapeExpression;

constexpr int kPluginId = 7;
constexpr double kSourceInPoint = 1.0;  // composition seconds

inline Sim::Param param(PF_ParamType type, const char* name, std::vector<double> value) {
    PF_ParamDef def{};
    def.param_type = type;
    std::strncpy(def.name, name, sizeof def.name - 1);
    return Sim::Param{def, {}, Sim::ParamValue(std::move(value)), {}};
}

// Parameters 1..15 of the control effect, with its defaults.
inline std::vector<Sim::Param> controlParams() {
    return {param(PF_Param_POINT, "Position", {50, 40}),
            param(PF_Param_FLOAT_SLIDER, "Position Z", {0}),
            param(PF_Param_FLOAT_SLIDER, "Scale", {100}),
            param(PF_Param_ANGLE, "Rotation", {0}),
            param(PF_Param_GROUP_START, "Orientations", {}),
            param(PF_Param_ANGLE, "Orientation X", {0}),
            param(PF_Param_ANGLE, "Orientation Y", {0}),
            param(PF_Param_ANGLE, "Orientation Z", {0}),
            param(PF_Param_GROUP_END, "", {}),
            param(PF_Param_FLOAT_SLIDER, "Opacity", {100}),
            param(PF_Param_COLOR, "Color", {1, 1, 1, 1}),
            param(PF_Param_FLOAT_SLIDER, "Color Opacity", {0}),
            param(PF_Param_ANGLE, "Hue", {0}),
            param(PF_Param_FLOAT_SLIDER, "Lightness", {100}),
            param(PF_Param_FLOAT_SLIDER, "Saturation", {100})};
}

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
        ProjectTest::TearDown();
    }

    void installControl() {
        host.projectServices().installStandIn(MoleculeControl::getPluginName(), controlParams());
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
