// Repeaters built on element effects of the simulated host: a shape-atom stand-in carrying the
// Repeater group at kAtomBase, or the Repeater element's list (Molecule ID, group at 2, Target at
// 114). Children are recording atoms that log every draw they receive.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "Atom/Repeater.h"
#include "Atom/RepeaterParams.h"
#include "OrvaneCommonParams.h"
#include "sim/command_scope.h"
#include "sim/project.h"
#include "support/sim_support.h"

namespace RepeaterTest {

inline constexpr int kPluginId = 1;
inline constexpr int kAtomBase = 3;  // two parameters of the atom's own before its group
inline constexpr double kCentre = 32.0;  // the 64 x 64 layer's centre, both axes

// Parameters are named by their offsets in the group.
using namespace Common::RepeaterGroup;

struct Draw {
    int child;
    double t;
    Orvane::Matrix3<double> m;
    Common::TransformParameters tp;
    Common::DynamicParameters dp;
};

// A child that logs its draws and answers with a chosen code from a chosen draw on.
class RecordingAtom final : public Common::Atom {
public:
    RecordingAtom(PF_InData* inData, AEGP_SuiteHandler& suites, std::vector<Draw>& log, int id)
        : Atom(kPluginId, inData, suites, nullptr), log_(log), id_(id) {}

    int draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
             const Common::StaticParameters&) override {
        log_.push_back({id_, t, m, tp, dp});
        return int(log_.size()) >= failFromDraw ? failWith : 0;
    }

    int failWith = 0;
    int failFromDraw = 1;

private:
    std::vector<Draw>& log_;
    int id_;
};

class RepeaterFixture : public TestSupport::HostTest {
protected:
    void TearDown() override;

    // The element stand-ins; parameter values start at the group's defaults with every point at
    // the layer centre. base is where the group starts.
    void addAtomElement();
    void addRepeaterElement();
    void set(int offset, std::vector<double> value);
    void animate(int offset, std::vector<Sim::Keyframe> keys);

    // A command of the element at a layer time; downsample numerators over 2.
    void startCommand(double time = 1.0, A_long downsampleNum = 2);
    PF_InData* inData() { return scope->inData(); }

    // Children for the repeater: `count` recording atoms logging into `log`.
    std::vector<std::shared_ptr<Common::Atom>> recorders(int count);
    // Atom form on the element with one recording child. The fixture owns the repeaters of
    // the current command: the next startCommand releases them.
    Common::Repeater* atomForm(int repeaterType = 0, int* err = nullptr);
    // Effector form; its children are set by the caller.
    Common::Repeater* effectorForm(int repeaterType = 0, int* err = nullptr);

    int draw(Common::Repeater& repeater, double t = 1.0, const Orvane::Matrix3<double>& m = {});
    std::vector<double> drawTimes() const;
    // Stream reads of group parameter `offset` since the last clearLogs.
    std::vector<double> readTimes(int offset);

    Sim::Project project;
    Sim::Composition& comp = project.addComposition(64, 64);
    Sim::Layer& layer = comp.addSolidLayer("Layer", Sim::Color{});
    Sim::EffectInstance* element = nullptr;
    int base = kAtomBase;

    std::unique_ptr<Sim::CommandScope> scope;
    std::unique_ptr<AEGP_SuiteHandler> suites;
    std::shared_ptr<Orvane::EffectHandle> handle;
    std::vector<std::shared_ptr<Common::Repeater>> repeaters;  // released before the ledgers are checked

    Common::StaticParameters sp = [] {
        Common::StaticParameters p;
        p.downsample = {1.0, 1.0};
        return p;
    }();
    Common::TransformParameters tp{1.0, 1.0, 1.0, 0.0, 1.0};
    Common::DynamicParameters dp{{0.0f, 0.0f, 1.0f, 1.0f}, {}, {}, 0};
    std::vector<Draw> log;
};

}  // namespace RepeaterTest
