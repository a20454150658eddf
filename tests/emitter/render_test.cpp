// The emitter in whole commands of the shipped plug-in file: renders of its sprites and the
// bake of the Molecules effect, which makes a frame's births into layers in its undo group.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "render/image/png_io.h"
#include "render/render_files.h"
#include "render/run/render_job.h"

namespace {

// A circle of size 10 at the centre of a 64 x 64 composition at 25 frames, and an emitter
// whose Point source stands there.
std::string scene(const std::string& emitter, double time) {
    return R"json({"composition": {"width": 64, "height": 64, "frameRate": 25, "duration": 4},
      "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
        "effects": [
          {"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 10,
                                                       "Fill Color": [1, 1, 1]}},
          {"matchName": "OrvaneMoleculeEmitter",
           "params": {"Emitter Type": "Point", "Auto Orient": false, "Position": [32, 32], )json" +
           emitter + R"json(}},
          {"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": "Sprite", "Prefix": ""}}]}],
      "render": {"layer": "Molecules", "time": )json" +
           std::to_string(time) + "}}";
}

class EmitterRenderTest : public testing::Test {
protected:
    Render::Image render(const std::string& emitter, double time) {
        std::vector<std::string> args = {dir.write("scene.json", scene(emitter, time)), "-o", dir.file("out.png")};
        std::ostringstream out, err;
        EXPECT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, out, err), 0) << err.str();
        return Render::readPng(dir.file("out.png"));
    }
    static int alphaAt(const Render::Image& image, int x, int y) {
        return image.rgba.at((std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3);
    }
    nlohmann::json bake(const std::string& emitter, double time) {
        std::vector<std::string> args = {dir.write("scene.json", scene(emitter, time)), "--bake", "light", "-o",
                                         dir.file("project.json")};
        std::ostringstream out, err;
        EXPECT_EQ(Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, out, err), 0) << err.str();
        return nlohmann::json::parse(RenderTest::readFile(dir.file("project.json")));
    }

    RenderTest::TempDir dir;
};

// Sprites fly right at 40 pixels a second for their life of 0.5 s.
TEST_F(EmitterRenderTest, SpritesFlyFromTheSource) {
    const std::string emitter = R"x("Number[/sec]": 2, "Velocity X": 40, "Molecule Life 1(sec)": 0.5)x";
    const Render::Image early = render(emitter, 0.02);
    EXPECT_GT(alphaAt(early, 32, 32), 0);
    const Render::Image later = render(emitter, 0.4);
    EXPECT_EQ(alphaAt(later, 32, 32), 0) << "moved 16 pixels on";
    EXPECT_GT(alphaAt(later, 48, 32), 0);
    EXPECT_EQ(alphaAt(render(R"x("Number[/sec]": 2, "On": false)x", 0.02), 32, 32), 0);
}

// 100 per second at 25 frames, life 1, no prefix, baked at 0: the four births of the first frame.
TEST_F(EmitterRenderTest, BakeMakesTheFramesBirthsInTheUndoGroup) {
    const nlohmann::json project = bake(R"x("Number[/sec]": 100)x", 0.0);
    EXPECT_EQ(project["undoGroups"], nlohmann::json::array({"OrvaneMolecules: Bake Molecules"}));
    std::vector<std::string> names;
    for (const auto& layer : project["layers"]) {
        if (layer["kind"] == "light") names.push_back(layer["name"]);
    }
    ASSERT_EQ(names, (std::vector<std::string>{"Instance 1", "Instance 2", "Instance 3", "Instance 4"}));
    for (const auto& layer : project["layers"]) {
        if (layer["name"] != "Instance 2") continue;
        EXPECT_NEAR(layer["inPoint"].get<double>(), 0.01, 1e-9);
        EXPECT_NEAR(layer["duration"].get<double>(), 1.0, 1e-9);
        EXPECT_EQ(layer["properties"]["Position"]["keyframes"].size(), 26u);
    }
}

}  // namespace
