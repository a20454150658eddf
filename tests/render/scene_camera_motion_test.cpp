// Animated cameras, lights, nulls and the composition's shutter, rendered by the shipped
// plug-in file in "Sprite Z": what the scene animates is what the plug-in draws, at every
// time it reads, motion-blur samples included.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "render/run/options.h"
#include "render/run/render_job.h"
#include "render_files.h"

namespace {

using nlohmann::json;

// A grid of shaded sprites seen by a camera and lit by a spot light.
json baseScene() {
    return json::parse(R"({
      "composition": {"width": 160, "height": 90, "frameRate": 30, "duration": 2, "background": [0, 0, 0, 1]},
      "layers": [
        {"name": "Camera", "camera": {"position": [80, -100, -260], "pointOfInterest": [80, 45, 40], "zoom": 180}},
        {"name": "Light", "light": {"type": "spot", "position": [40, -60, -80], "pointOfInterest": [80, 45, 40],
                                    "coneAngle": 70, "coneFeather": 30, "intensity": 150}},
        {"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
         "effects": [
           {"matchName": "OrvaneCircleAtom",
            "params": {"Molecule ID": "Molecule 1", "Size": 14, "Fill Color": [0.3, 0.75, 1], "Position": [80, 45]}},
           {"matchName": "OrvaneMoleculePoint",
            "params": {"Position": [80, 45], "Time Mode": "Absolute", "Repeater Type": "Grid", "Number X": 5,
                       "Number Y": 5, "Width": 150, "Height": 150, "Repeater X Rotation": 75,
                       "Repeater Position Z": 40}},
           {"matchName": "OrvaneMolecules",
            "params": {"Mode": "Sprite Z", "All Molecules": true, "Enable Shading": true, "Ambient": 20}}
         ]}
      ],
      "render": {"layer": "Molecules", "time": 0.5}
    })");
}

json& camera(json& scene) { return scene["layers"][0]["camera"]; }
json& light(json& scene) { return scene["layers"][1]["light"]; }
json& moleculesParams(json& scene) { return scene["layers"][2]["effects"][2]["params"]; }
// The "Motion Blur" popup; a topic of the same name comes before it.
constexpr const char* kMotionBlur = "65";

json keys(const json& first, double t1, const json& second, const char* interp = "linear") {
    return json::array({{{"t", 0}, {"v", first}, {"interp", interp}}, {{"t", t1}, {"v", second}, {"interp", interp}}});
}

// The rendered world's bytes (raw output), empty with a test failure when the render fails.
std::string renderMotion(const json& scene) {
    RenderTest::TempDir dir;
    const std::string path = dir.write("scene.json", scene.dump());
    const std::string out = dir.file("frame.raw");
    std::ostringstream outText, errText;
    const std::vector<std::string> args = {path, "-o", out};
    if (Render::runRender(Render::parseOptions(args), ORVANE_PLUGIN, outText, errText) != 0) {
        ADD_FAILURE() << errText.str();
        return "";
    }
    return RenderTest::readFile(out);
}

// Between its keys an animated camera or light draws exactly what a constant one holding
// the value of that time draws; the constant at the first key draws something else, so the
// keys are read.
TEST(SceneCameraMotion, AKeyedCameraOrLightRendersAsTheConstantHoldingItsValue) {
    const struct {
        const char* what;
        json& (*object)(json&);
        json keyed, atHalf, atStart;
    } cases[] = {
        {"camera", camera,
         {{"position", keys({40, -100, -300}, 1, {120, -60, -200})},
          {"pointOfInterest", keys({60, 45, 40}, 1, {100, 25, 80})},
          {"zoom", keys(160, 1, 200)},
          {"rotation", keys(0, 1, 20)}},
         {{"position", {80, -80, -250}}, {"pointOfInterest", {80, 35, 60}}, {"zoom", 180}, {"rotation", 10}},
         {{"position", {40, -100, -300}}, {"pointOfInterest", {60, 45, 40}}, {"zoom", 160}, {"rotation", 0}}},
        {"spot light", light,
         {{"position", keys({0, -60, -80}, 1, {80, -20, -120})},
          {"color", keys({1, 0.5, 0}, 1, {0, 0.5, 1})},
          {"intensity", keys(100, 1, 200)},
          {"coneAngle", keys(40, 1, 80)},
          {"falloff", {{"type", "smooth"}, {"radius", keys(100, 1, 200)}, {"distance", keys(100, 1, 300)}}}},
         {{"position", {40, -40, -100}},
          {"color", {0.5, 0.5, 0.5}},
          {"intensity", 150},
          {"coneAngle", 60},
          {"falloff", {{"type", "smooth"}, {"radius", 150}, {"distance", 200}}}},
         {{"position", {0, -60, -80}},
          {"color", {1, 0.5, 0}},
          {"intensity", 100},
          {"coneAngle", 40},
          {"falloff", {{"type", "smooth"}, {"radius", 100}, {"distance", 100}}}}},
    };
    for (const auto& c : cases) {
        auto withSettings = [&](const json& settings) {
            json scene = baseScene();
            c.object(scene).update(settings);
            return renderMotion(scene);
        };
        const std::string keyed = withSettings(c.keyed);
        ASSERT_FALSE(keyed.empty()) << c.what;
        EXPECT_EQ(keyed, withSettings(c.atHalf)) << c.what;
        EXPECT_NE(keyed, withSettings(c.atStart)) << c.what;
    }
}

// A camera parented to a null whose position is keyed sees what a camera moved by the same
// offset sees. The null is the composition's size: its default anchor and position cancel.
TEST(SceneCameraMotion, ACameraUnderAKeyedNullMovesAsTheNullDoes) {
    json underNull = baseScene();
    underNull["layers"].push_back({{"name", "Rig"},
                                   {"null", true},
                                   {"threeD", true},
                                   {"transform", {{"position", keys({80, 45, 0}, 1, {120, 65, -100})}}}});
    underNull["layers"][0]["parent"] = "Rig";
    json moved = baseScene();
    camera(moved)["position"] = {100, -90, -310};  // (80, -100, -260) + (20, 10, -50) at 0.5 s
    camera(moved)["pointOfInterest"] = {100, 55, -10};
    const std::string parented = renderMotion(underNull);
    ASSERT_FALSE(parented.empty());
    EXPECT_EQ(parented, renderMotion(moved));
    EXPECT_NE(parented, renderMotion(baseScene()));
}

// A scene whose camera swings fast enough to smear, with the molecules' motion blur set to
// `mode` and the composition's and layer's switches as given.
json swingingCamera(const char* mode, bool compSwitch, bool layerSwitch) {
    json scene = baseScene();
    camera(scene)["position"] = keys({0, -100, -260}, 1, {160, -100, -260});
    scene["composition"]["motionBlur"] = compSwitch;
    scene["layers"][2]["motionBlur"] = layerSwitch;
    moleculesParams(scene)[kMotionBlur] = mode;
    moleculesParams(scene)["Motion Blur Samples"] = 4;
    return scene;
}

TEST(SceneCameraMotion, CompSettingsBlurOnlyWhenBothSwitchesAreOn) {
    const std::string sharp = renderMotion(swingingCamera("Off", true, true));
    const std::string blurred = renderMotion(swingingCamera("On", false, false));
    ASSERT_FALSE(sharp.empty());
    ASSERT_NE(sharp, blurred);  // the camera's keys are read at each sample
    const struct {
        bool comp, layer;
        const std::string& expected;
        const char* what;
    } cases[] = {
        {true, true, blurred, "both on"},
        {true, false, sharp, "only the composition's"},
        {false, true, sharp, "only the layer's"},
        {false, false, sharp, "neither"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(renderMotion(swingingCamera("Comp Settings", c.comp, c.layer)), c.expected) << c.what;
}

// The composition's shutter angle and phase smear as "Override Shutter Parameters" with the
// same values does, and otherwise than the default shutter (180 degrees, -90).
TEST(SceneCameraMotion, TheCompositionShutterSmearsAsTheOverrideDoes) {
    const std::string standard = renderMotion(swingingCamera("On", false, false));
    ASSERT_FALSE(standard.empty());
    const struct {
        double angle, phase;
    } shutters[] = {{360, 0}, {90, -45}, {720, -360}, {45, 200}};
    for (const auto& s : shutters) {
        json fromComp = swingingCamera("On", false, false);
        fromComp["composition"]["shutterAngle"] = s.angle;
        fromComp["composition"]["shutterPhase"] = s.phase;
        json overridden = swingingCamera("On", false, false);
        moleculesParams(overridden)["Override Shutter Parameters"] = true;
        moleculesParams(overridden)["Shutter Angle"] = s.angle;
        moleculesParams(overridden)["Shutter Phase"] = s.phase;
        const std::string smear = renderMotion(fromComp);
        EXPECT_EQ(smear, renderMotion(overridden)) << s.angle << " " << s.phase;
        EXPECT_NE(smear, standard) << s.angle << " " << s.phase;
    }
}

// Inside a motion-blurred frame the camera and the light are read at each sample's time: a
// shutter that closes before their keys change (samples at 0.4667 and 0.4833 s) draws the
// constant camera and light of the first keys, although at the frame's time (0.5 s) the
// second keys hold.
TEST(SceneCameraMotion, KeyedCameraAndLightAreReadAtTheSampleTimes) {
    auto scene = [](bool keyed, bool second) {
        json s = baseScene();
        const json cameraAt[] = {{80, -100, -260}, {20, -140, -200}};
        const json lightAt[] = {{40, -60, -80}, {120, -30, -60}};
        camera(s)["position"] = keyed ? keys(cameraAt[0], 0.49, cameraAt[1], "hold") : cameraAt[second];
        light(s)["position"] = keyed ? keys(lightAt[0], 0.49, lightAt[1], "hold") : lightAt[second];
        s["composition"]["shutterAngle"] = 180;
        s["composition"]["shutterPhase"] = -360;
        moleculesParams(s)[kMotionBlur] = "On";
        moleculesParams(s)["Motion Blur Samples"] = 2;
        return s;
    };
    const std::string keyed = renderMotion(scene(true, false));
    ASSERT_FALSE(keyed.empty());
    EXPECT_EQ(keyed, renderMotion(scene(false, false)));
    EXPECT_NE(keyed, renderMotion(scene(false, true)));
}

}  // namespace
