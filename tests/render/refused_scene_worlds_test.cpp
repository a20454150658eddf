// A scene refused while it is read costs no world, however large its composition: every effect of the shipped
// plug-in applied to a layer of the largest composition a scene may have, then a parameter misspelt.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "render/scene/scene.h"
#include "render/scene/scene_build.h"
#include "render/scene/scene_error.h"
#include "support/loaded_plugin_fixture.h"

namespace {

using RefusedSceneWorlds = LoadedPluginFixture<>;

TEST_F(RefusedSceneWorlds, EveryEffectIsSetUpAndTheSceneRefusedWithoutAWorld) {
    nlohmann::json effects = nlohmann::json::array();
    for (const auto& type : file->effects()) effects.push_back({{"matchName", type->matchName}});
    effects.push_back({{"matchName", "OrvaneMolecules"}, {"params", {{"Sise", 1}}}});
    const nlohmann::json scene = {
        {"composition", {{"width", 5792}, {"height", 5792}, {"frameRate", 30}, {"duration", 4}}},
        {"layers", {{{"name", "Molecules"}, {"source", {{"solid", {0, 0, 0, 0}}}}, {"effects", effects}}}}};
    const auto lookup = [&](const std::string& name) { return file->find(name); };
    try {
        Render::buildProject(Render::parseScene(scene.dump()), Sim::BitDepth::Float, lookup, driver, project);
        ADD_FAILURE() << "the misspelt parameter was taken";
    } catch (const Render::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("unknown parameter of OrvaneMolecules"), std::string::npos) << e.what();
    }
    EXPECT_EQ(project.compositions().at(0)->layer(1)->effects().size(), file->effects().size() + 1);
    EXPECT_EQ(host.worlds().freshWorlds(), 0u);
}

}  // namespace
