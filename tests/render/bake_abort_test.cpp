// Bakes of many short lives hear the user's abort per layer they make and per key they write: a shape bake of 300
// sprites born in the baked frame that live less than a frame (one layer and a key or two each), the abort polls it makes counted by the
// simulated host. Counting polls per birth or per key alone, such a bake never asked the host.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <variant>

#include "OrvaneNullLayer.h"
#include "orvane/utility/abort_budget.h"
#include "render/run/bake_job.h"
#include "render/scene/scene.h"
#include "support/scene_run.h"

namespace {

constexpr int kBirths = 300;

std::string bakeScene(const std::string& generator) {
    return R"({"composition": {"width": 160, "height": 90, "frameRate": 30, "duration": 2},
               "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
                           "effects": [{"matchName": "OrvaneCircleAtom",
                                        "params": {"Molecule ID": "Molecule 1", "Size": 4}},
                                       )" +
           generator + R"(,
                                       {"matchName": "OrvaneMolecules",
                                        "params": {"Mode": "Sprite", "All Molecules": true}}]}],
               "render": {"layer": "Molecules", "time": 0.5}})";
}

struct BakeCase {
    const char* name;
    std::string generator;  // kBirths sprites in the frame at 0.5 s, living 1/100 s
};

void PrintTo(const BakeCase& c, std::ostream* os) { *os << c.name; }

class BakeAbort : public testing::TestWithParam<BakeCase> {};

TEST_P(BakeAbort, SpendsTheBudgetPerLayerAndKey) {
    SceneTesting::SceneRun run(Render::parseScene(bakeScene(GetParam().generator)), 1);
    const std::size_t layersBefore = run.layer->composition().layers().size();
    const int pollsBefore = run.host.faults().abortPolls();
    ASSERT_EQ(Render::bakeLayer(run.driver, *run.layer, std::get<double>(run.spec.render.when), Render::BakeKind::Shape),
              PF_Err_NONE);
    const std::size_t layers = run.layer->composition().layers().size() - layersBefore;
    EXPECT_EQ(layers, std::size_t(kBirths));
    EXPECT_GE(std::size_t(run.host.faults().abortPolls() - pollsBefore),
              layers * Common::NullLayer::kAbortUnitsPerLayer / Orvane::AbortBudget::kUnitsPerPoll);
}

INSTANTIATE_TEST_SUITE_P(
    Generators, BakeAbort,
    testing::Values(BakeCase{"Transporter", R"json({"matchName": "OrvaneMoleculeTransporter",
                                                "params": {"Number[/sec]": 9000, "Molecule Life 1(sec)": 0.01}})json"},
                    BakeCase{"Emitter", R"json({"matchName": "OrvaneMoleculeEmitter",
                                            "params": {"Number[/sec]": 9000, "Molecule Life 1(sec)": 0.01}})json"},
                    BakeCase{"Exploder", R"json({"matchName": "OrvaneMoleculeExploder",
                                             "params": {"Explode": [{"t": 0, "v": false, "interp": "hold"},
                                                                   {"t": 0.5, "v": true, "interp": "hold"}],
                                                        "Number": 300,
                                                        "Molecule Life 1(sec)": 0.01}})json"}),
    [](const testing::TestParamInfo<BakeCase>& info) { return std::string(info.param.name); });

}  // namespace
