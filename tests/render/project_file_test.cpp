// The project file a bake writes, a layer at a time: the bytes of the whole project's dump, and a write the stop
// cuts short (before its first layer, between layers, at its last piece) leaves no file and an earlier one as it was.
#include "render/run/project_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/run/bake_job.h"
#include "render/scene/scene.h"
#include "render/files/write_stop.h"
#include "render_files.h"
#include "stop_asks.h"
#include "support/scene_run.h"

namespace {

// 100 sprites born in the baked frame, each a layer keyed over the frames of its life.
constexpr const char* kProjectBakeScene = R"json({"composition": {"width": 160, "height": 90, "frameRate": 30,
    "duration": 2},
  "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
              "effects": [{"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4}},
                          {"matchName": "OrvaneMoleculeTransporter",
                           "params": {"Number[/sec]": 3000, "Molecule Life 1(sec)": 0.2}},
                          {"matchName": "OrvaneMolecules", "params": {"Mode": "Sprite", "All Molecules": true}}]}],
  "render": {"layer": "Molecules", "time": 0.5}})json";

class ProjectFile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Render::bakeLayer(run.driver, *run.layer, 0.5, Render::BakeKind::Shape), PF_Err_NONE);
        ASSERT_GT(comp().layers().size(), 100u);
    }
    Sim::Composition& comp() { return run.layer->composition(); }

    SceneTesting::SceneRun run{Render::parseScene(kProjectBakeScene), 1};
    RenderTest::TempDir dir;
};

TEST_F(ProjectFile, IsTheDumpOfTheWholeProject) {
    // Over a longer file: none of its bytes stays.
    const std::string path = dir.write("project.json", std::string(1 << 20, 'x'));
    RenderTest::StopAfterAsks never(1 << 30);
    Render::writeProjectFile(path, run.host, comp(), never.check());
    EXPECT_TRUE(RenderTest::readFile(path) == Render::projectJson(run.host, comp()).dump(2) + "\n");
    // An ask before each layer and before each piece written.
    EXPECT_GT(never.asks(), int(comp().layers().size()));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"project.json"});
}

TEST_F(ProjectFile, StopLeavesNoFileAndAnEarlierFileAsItWas) {
    const int layers = int(comp().layers().size());
    for (int after : {0, 1, layers / 2, layers}) {
        {
            RenderTest::TempDir fresh;
            RenderTest::StopAfterAsks stop(after);
            EXPECT_THROW(Render::writeProjectFile(fresh.file("project.json"), run.host, comp(), stop.check()),
                         Render::WriteStopped)
                << after;
            EXPECT_EQ(fresh.names(), std::vector<std::string>{}) << after;
        }
        const std::string path = dir.write("project.json", "an earlier project");
        RenderTest::StopAfterAsks stop(after);
        EXPECT_THROW(Render::writeProjectFile(path, run.host, comp(), stop.check()), Render::WriteStopped) << after;
        EXPECT_EQ(RenderTest::readFile(path), "an earlier project") << after;
        EXPECT_EQ(dir.names(), std::vector<std::string>{"project.json"}) << after;
    }
}

}  // namespace
