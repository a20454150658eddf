// The shipped plug-in file is gone once the host unloads it, with the thread it hands large lists to, and loads
// again as new: the file has no GNU-unique symbols, which would keep it loaded for the life of the process.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

#include "render/scene/scene.h"
#include "sim/world.h"
#include "support/scene_run.h"

namespace {

// 521 x 521 sprites: a frame's list of sprites over the size that is handed to the release thread.
constexpr const char* kScene = R"({"composition": {"width": 32, "height": 32, "frameRate": 30, "duration": 2},
    "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
                "effects": [{"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 1}},
                            {"matchName": "OrvaneMoleculeLocus", "params": {"Number": 521}},
                            {"matchName": "OrvaneMoleculeTransform", "params": {"Number": 521}},
                            {"matchName": "OrvaneMolecules", "params": {"Mode": "Sprite", "All Molecules": true}}]}],
    "render": {"layer": "Molecules", "time": 1}})";

bool pluginLoaded() {
    void* handle = dlopen(ORVANE_PLUGIN, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST(PluginUnloadTest, TheShippedPluginIsUnloadedAfterHandingOverAFrameAndRendersTheSameWhenLoadedAgain) {
    std::shared_ptr<Sim::World> first;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load == 0 ? "first load" : "loaded again");
        {
            SceneTesting::SceneRun run(Render::parseScene(kScene), 2);
            const Sim::RenderResult result = run.render();
            ASSERT_EQ(result.err, PF_Err_NONE) << result.message;
            if (first) EXPECT_TRUE(Sim::samePixels(*first->def(), *result.output->def()));
            else first = result.output;
        }
        EXPECT_FALSE(pluginLoaded());
    }
}

}  // namespace
