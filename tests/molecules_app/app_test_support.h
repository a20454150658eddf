// Helpers of the application-object tests: atoms that record their draws, a stand-in of the
// Molecules effect with its 127 parameters (layer, path, time and filler parameters at the
// effect's indices), the rendering values at their defaults, and element stand-ins.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "App/MoleculesCommands.h"
#include "App/NormalApp.h"
#include "Atom/Atom.h"
#include "Common/AtomName.h"
#include "OrvaneGlobalData.h"
#include "orvane/default/command.h"
#include "orvane/stream/stream.h"
#include "support/project_support.h"

namespace MoleculesAppTest {

// One draw of a recording atom.
struct Draw {
    std::string label;
    double time;
    Orvane::Matrix3<double> matrix;
    Common::TransformParameters tp;
    Common::DynamicParameters dp;
    PF_LayerDef* output;
};

using DrawLog = std::vector<Draw>;

// Draws nothing; appends each call to the log and answers with a fixed code.
class RecordingAtom : public Common::Atom {
public:
    RecordingAtom(PF_InData* inData, AEGP_SuiteHandler& suites, std::string label, int moleculeIndex_,
                  std::shared_ptr<DrawLog> log, bool newGroup_ = false, int error = 0)
        : Atom(1, inData, suites, nullptr), label(std::move(label)), log_(std::move(log)), error_(error) {
        moleculeIndex = moleculeIndex_;
        newGroup = newGroup_;
    }

    int draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
             const Common::StaticParameters& sp) override {
        log_->push_back(Draw{label, t, m, tp, dp, sp.output});
        return error_;
    }

    const std::string label;

private:
    std::shared_ptr<DrawLog> log_;
    int error_;
};

// A Repeater or Transform element's effector as the molecule model sees it: not a plain
// group, placed by its target, drawing its children.
class TestEffector : public Common::Effector {
public:
    TestEffector(PF_InData* inData, AEGP_SuiteHandler& suites, std::string label, int target_)
        : Effector(1, inData, suites, std::shared_ptr<Orvane::EffectHandle>()), label(std::move(label)) {
        target = target_;
    }
    bool isPure() const override { return false; }

    const std::string label;
};

// The structure of an effector list: plain groups as G(...), test effectors by label with
// their children in parentheses, recording atoms by label; top-level entries separated by
// spaces. "G(a,b) R(c)".
inline std::string describe(const Common::Atom& atom);

inline std::string describeChildren(const std::vector<std::shared_ptr<Common::Atom>>& children) {
    std::string text = "(";
    for (std::size_t i = 0; i < children.size(); ++i) text += (i ? "," : "") + describe(*children[i]);
    return text + ")";
}

inline std::string describe(const Common::Atom& atom) {
    if (auto recording = dynamic_cast<const RecordingAtom*>(&atom)) return recording->label;
    if (auto test = dynamic_cast<const TestEffector*>(&atom)) return test->label + describeChildren(test->children);
    if (auto group = dynamic_cast<const Common::Effector*>(&atom)) return "G" + describeChildren(group->children);
    return "?";
}

inline std::string describe(const std::vector<std::shared_ptr<Common::Effector>>& effectors) {
    std::string text;
    for (std::size_t i = 0; i < effectors.size(); ++i) text += (i ? " " : "") + describe(*effectors[i]);
    return text;
}

inline std::vector<std::string> labelsOf(const DrawLog& log) {
    std::vector<std::string> labels;
    for (const Draw& d : log) labels.push_back(d.label);
    return labels;
}

// The Molecules effect's parameters 1..126 as a stand-in: layer parameters at the layer,
// text-layer, map and molecule-layer slots, mask paths at the path slots, "Time Mode" and
// "Time(sec)" as the effect has them, sliders elsewhere. All layer slots name no layer.
inline std::vector<Sim::Param> moleculesParams() {
    using namespace Molecules;
    const auto inSlots = [](int index, int first) { return index >= first && index < first + kSlotCount; };
    std::vector<Sim::Param> params;
    for (int index = 1; index < kParamCount; ++index) {
        const std::string name = "P" + std::to_string(index);
        if (inSlots(index, kParamLayer1) || inSlots(index, kParamTextLayer1) || inSlots(index, kParamMap1) ||
            inSlots(index, kParamMoleculeLayer1)) {
            params.push_back(TestSupport::layerParam(name.c_str(), 0));
        } else if (inSlots(index, kParamPath1)) {
            Sim::Param path = TestSupport::sliderParam(name.c_str(), 0);
            path.def.param_type = PF_Param_PATH;
            params.push_back(path);
        } else if (index == kParamTimeMode) {
            params.push_back(TestSupport::popupParam(name.c_str(), "Relative|Absolute", kTimeRelative));
        } else if (index == kParamTime) {
            params.push_back(TestSupport::floatParam(name.c_str(), 0.0));
        } else {
            params.push_back(TestSupport::sliderParam(name.c_str(), 0));
        }
    }
    return params;
}

// The 98 rendering values at their definitions' defaults.
inline std::vector<Orvane::Plugin::ParameterValue> defaultValues() {
    std::vector<Orvane::Plugin::ParameterDef> defs(Molecules::kRenderParamCount);
    Molecules::copyParamDefs(defs.data());
    std::vector<Orvane::Plugin::ParameterValue> values;
    for (const auto& def : defs) values.push_back({def.index, def.kind, def.defaultValue});
    return values;
}

// Parameters of an element stand-in: "Molecule ID" at 1 and a label slider at 2 (for a
// Repeater element, its "Repeater Type").
inline std::vector<Sim::Param> elementParams(int moleculeId, int second = 0) {
    return {TestSupport::popupParam("Molecule ID", "1|2|3|4|5|6|7|8|9|10", moleculeId),
            TestSupport::sliderParam("Second", second)};
}

// Preview with its members open to the tests: atoms are recording atoms made from the element
// stand-ins ("Molecule ID" at 1, the label at 2), and every drawn sample is recorded.
class ProbeApp : public Common::NormalApp {
public:
    using NormalApp::NormalApp;
    using App::compHeight_;
    using App::compWidth_;
    using App::dynamicParameters_;
    using App::hasAtoms_;
    using App::matrix_;
    using App::moleculeTime_;
    using App::molecules_;
    using App::staticParameters_;
    using App::transformParameters_;
    using App::zDepth_;

    struct Sample {
        A_Time compTime;
        double moleculeTime;
        PF_LayerDef* output;
    };

    static constexpr int kDrawError = 9;

    std::vector<std::string> created;  // "label@centre x,centre y" per atom built
    std::string failingLabel;          // atoms of this label fail to draw with kDrawError
    std::vector<Sample> samples;
    std::shared_ptr<DrawLog> log = std::make_shared<DrawLog>();

protected:
    int createAtom(Orvane::Vector2<double> centre, std::shared_ptr<Orvane::EffectHandle> effect, int /*kind*/,
                   std::shared_ptr<Common::Atom>& out) override {
        double id = 0.0, label = 0.0;
        int err = Orvane::getEffectValue<double>(pluginId_, in_data_, suites_, effect->get(), 1, now(),
                                                 AEGP_LTimeMode_LayerTime, false, &id);
        if (!err) {
            err = Orvane::getEffectValue<double>(pluginId_, in_data_, suites_, effect->get(), 2, now(),
                                                 AEGP_LTimeMode_LayerTime, false, &label);
        }
        if (err) return err;
        const std::string name = std::to_string(int(label));
        created.push_back(name + "@" + std::to_string(int(centre.x)) + "," + std::to_string(int(centre.y)));
        out = std::make_shared<RecordingAtom>(in_data_, suites_, name, int(id) - 1, log, false,
                                              name == failingLabel ? kDrawError : 0);
        return 0;
    }
    int drawApp(A_Time compTime, double moleculeTime) override {
        samples.push_back({compTime, moleculeTime, staticParameters_.output});
        return NormalApp::drawApp(compTime, moleculeTime);
    }
};

// A project whose first layer carries a Molecules stand-in, with element stand-ins installed
// and their keys in the global data.
class MoleculesAppFixture : public TestSupport::ProjectTest {
protected:
    // Element kinds with a stand-in type.
    static constexpr int kLine = 0, kCircle = 7, kRepeater = 12, kTransform = 13, kEmitter = 19, kMap = 28;

    void SetUp() override {
        auto& services = host.projectServices();
        for (int kind : {kLine, kCircle, kRepeater, kTransform, kEmitter, kMap}) {
            global.installedKeys[kind] = services.installStandIn(Common::getAtomName(kind), elementParams(1));
        }
        molecules = &applyStandIn(layer, "OrvaneMolecules", moleculesParams());
    }

    // An element of a kind at the bottom of a layer's stack.
    Sim::EffectInstance& addElement(Sim::Layer& on, int kind, int moleculeId, int label = 0) {
        auto& services = host.projectServices();
        Sim::EffectInstance& e = services.applyStandIn(on, *services.installed(global.installedKeys[kind]));
        e.param(1).value.setConstant({double(moleculeId)});
        e.param(2).value.setConstant({double(label)});
        return e;
    }

    // A Molecules parameter's stored value (layer slots: a layer number, -1 the own layer).
    void setParam(int index, double value) { molecules->param(index).value.setConstant({value}); }

    // A smart-render command of the Molecules stand-in at a layer time, pre-rendered.
    void smartRender(double seconds = 0.0, Sim::BitDepth depth = Sim::BitDepth::Eight,
                     PF_RationalScale downsampleX = {1, 1}) {
        Sim::CommandSetup setup;
        setup.effect = molecules;
        setup.layer = &layer;
        setup.time = seconds;
        setup.timeScale = comp.timeScale();
        setup.timeStep = comp.timeStep();
        setup.depth = depth;
        setup.downsampleX = downsampleX;
        scope.reset();
        // An output is handed out as the world before left it: on fresh worlds, one the frame leaves unwritten is
        // still clear.
        host.worlds().release();
        scope = std::make_unique<Sim::CommandScope>(host, setup);
        ASSERT_EQ(Orvane::Default::PreRender(inData(), scope->outData(), scope->preRenderExtra()), PF_Err_NONE);
    }

    void TearDown() override {
        app.reset();  // its suites and effect references go back before the host is checked
        ProjectTest::TearDown();
    }

    // Renders Preview with the current values at a layer time; the render's result.
    PF_Err run(double seconds = 0.0) {
        smartRender(seconds);
        app = probe();
        return app->execute();
    }

    std::unique_ptr<ProbeApp> probe() {
        return std::make_unique<ProbeApp>(&global, inData(), scope->outData(), scope->smartRenderExtra(),
                                          values.data(), false);
    }

    void setValue(int number, Orvane::Plugin::ParameterUnionValue v) { values[number].value = v; }

    Common::GlobalCommonData global{1, {}};
    std::vector<Orvane::Plugin::ParameterValue> values = defaultValues();
    Sim::EffectInstance* molecules = nullptr;
    std::unique_ptr<ProbeApp> app;
};

}  // namespace MoleculesAppTest
