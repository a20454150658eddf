// A bake made while the host works at a reduced resolution keys every baked layer where a full-resolution bake
// does: baked places are layer pixels, whatever the resolution of the command that makes them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "render/run/bake_job.h"
#include "render/scene/scene.h"
#include "support/scene_run.h"

namespace {

// One parameter per generator: name labels the test instance and its printout, and generator is a
// whole JSON effect object that bakeSceneOf places between the atom and the Molecules effect.
struct DownsampleBakeCase {
    const char* name;
    std::string generator;
};

// Google Test calls this to print a parameter, so a failing case shows the generator's name rather
// than the struct's bytes.
void PrintTo(const DownsampleBakeCase& c, std::ostream* os) { *os << c.name; }

// Builds a 400 by 300 composition with a transparent solid layer L, a three-point mask, a circle
// atom, the given generator and a Molecules effect in sprite mode whose Path 1 is L's first mask;
// it renders at time 0.5. The generator text needs no leading or trailing comma, because the
// literals around it supply both.
std::string bakeSceneOf(const std::string& generator) {
    return R"({"composition": {"width": 400, "height": 300, "frameRate": 30, "duration": 2},
               "layers": [{"name": "L", "source": {"solid": [0, 0, 0, 0]},
                           "masks": [{"vertices": [{"p": [40, 60]}, {"p": [330, 40]}, {"p": [260, 250]}]}],
                           "effects": [{"matchName": "OrvaneCircleAtom",
                                        "params": {"Molecule ID": "Molecule 1", "Size": 6}}, )" +
           generator + R"(, {"matchName": "OrvaneMolecules",
                             "params": {"Mode": "Sprite", "All Molecules": true,
                                        "Path 1": {"layer": "L", "mask": 1}}}]}],
               "render": {"layer": "L", "time": 0.5}})";
}

class BakeAtReducedResolution : public testing::TestWithParam<DownsampleBakeCase> {
protected:
    // Each call parses and builds a new scene, so every bake starts from an unbaked project. The
    // downsample is set on the driver before the bake, so the bake command arrives at that
    // resolution.
    nlohmann::json bakedAt(const Sim::Downsample& downsample) {
        SceneTesting::SceneRun run(Render::parseScene(bakeSceneOf(GetParam().generator)), 1);
        run.driver.setCommandDownsample(downsample);
        // std::get throws if the scene's render time holds another alternative; this scene gives
        // "time": 0.5, so the bake runs at half a second.
        EXPECT_EQ(Render::bakeLayer(run.driver, *run.layer, std::get<double>(run.spec.render.when),
                                    Render::BakeKind::Shape),
                  PF_Err_NONE);
        return Render::projectJson(run.host, run.layer->composition());
    }
};

TEST_P(BakeAtReducedResolution, KeysTheFullResolutionPlaces) {
    // Empty braces give a default Downsample, which is the full-resolution bake. Requiring more
    // than three layers shows the bake made layers beside L, so the equalities below cannot pass
    // by comparing two empty bakes.
    const nlohmann::json full = bakedAt({});
    ASSERT_GT(full["layers"].size(), 3u);
    // Both pairs are equal here, and unequal in the next call; either way the whole project JSON
    // must match the full-resolution one.
    EXPECT_EQ(bakedAt({{1, 2}, {1, 2}}), full);
    EXPECT_EQ(bakedAt({{1, 4}, {1, 1}}), full);
}

// The lambda names each instance after its case, for example Emitter. The Exploder's Explode is
// held false from 0 and true from 0.5, so it has already exploded at the render time.
INSTANTIATE_TEST_SUITE_P(
    Generators, BakeAtReducedResolution,
    testing::Values(DownsampleBakeCase{"Emitter", R"({"matchName": "OrvaneMoleculeEmitter",
                                           "params": {"Position": [120, 100], "Number[/sec]": 200}})"},
                    DownsampleBakeCase{"Transporter", R"({"matchName": "OrvaneMoleculeTransporter",
                                               "params": {"Emitter Position": [120, 100], "Number[/sec]": 200}})"},
                    DownsampleBakeCase{"Exploder", R"({"matchName": "OrvaneMoleculeExploder",
                                            "params": {"Position": [120, 100], "Number": 12,
                                                       "Explode": [{"t": 0, "v": false, "interp": "hold"},
                                                                   {"t": 0.5, "v": true, "interp": "hold"}]}})"}),
    [](const testing::TestParamInfo<DownsampleBakeCase>& info) { return std::string(info.param.name); });

}  // namespace
