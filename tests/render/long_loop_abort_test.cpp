// Loops whose length a parameter sets hear the user's abort after a bounded amount of work, however the work is
// nested: scenes rendered by the shipped plug-in file with the abort raised before the render, counting the host's
// path evaluations (one per stroke sample or trail instance) the render makes before it returns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "orvane/utility/abort_budget.h"
#include "render/scene/scene.h"
#include "support/scene_run.h"

namespace {

constexpr const char* kEvaluate = "PF_PathEvalSegLengthDeriv1";

// A layer with one closed mask (id 101001) and the given effects.
std::string maskedLayerScene(const std::string& effects) {
    return R"({"composition": {"width": 160, "height": 90, "frameRate": 30, "duration": 2},
               "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
                           "masks": [{"vertices": [{"p": [20, 20]}, {"p": [140, 20]}, {"p": [140, 70]},
                                                   {"p": [20, 70]}]}],
                           "effects": [)" +
           effects + R"(]}],
               "render": {"layer": "Molecules", "time": 1}})";
}

struct LongLoopCase {
    const char* name;
    std::string effects;
};

void PrintTo(const LongLoopCase& c, std::ostream* os) { *os << c.name; }

class LongLoopAbort : public testing::TestWithParam<LongLoopCase> {};

TEST_P(LongLoopAbort, StopsWithinOneBudgetOfWork) {
    SceneTesting::SceneRun run(Render::parseScene(maskedLayerScene(GetParam().effects)), 1);
    run.host.faults().triggerAbort();
    const int before = run.host.faults().callCount(kEvaluate);
    EXPECT_EQ(run.render().err, PF_Interrupt_CANCEL);
    const int evaluations = run.host.faults().callCount(kEvaluate) - before;
    EXPECT_GT(evaluations, 0) << "the abort came before the loop";
    EXPECT_LE(evaluations, Orvane::AbortBudget::kUnitsPerPoll);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LongLoopAbort,
    testing::Values(
        // 100 x the mask's 340 pixels: about 34,000 samples of one stroke.
        LongLoopCase{"PathAtomScaledUp", R"({"matchName": "OrvanePathAtom",
                                              "params": {"Molecule ID": "Molecule 1", "Path Scale": 10000}},
                                             {"matchName": "OrvaneMolecules",
                                              "params": {"All Molecules": true, "Path 1": 101001}})"},
        // 300 copies of a trail of 300 instances: each trail alone is below any one element's count.
        LongLoopCase{"LocusUnderMoleculeTransform",
                     R"({"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4}},
                        {"matchName": "OrvaneMoleculeLocus",
                         "params": {"Number": 300, "Position Type": "Path", "Path": "Path 1"}},
                        {"matchName": "OrvaneMoleculeTransform", "params": {"Number": 300}},
                        {"matchName": "OrvaneMolecules",
                         "params": {"Mode": "Sprite", "All Molecules": true, "Path 1": 101001}})"}),
    [](const testing::TestParamInfo<LongLoopCase>& info) { return std::string(info.param.name); });

}  // namespace
