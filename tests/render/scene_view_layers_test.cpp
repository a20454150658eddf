// Camera and light layers of scene files: what they become in the simulated host, and the
// faults of their settings.
#include "render/scene/scene_view_layers.h"

#include <gtest/gtest.h>

#include "aegp_camera_suite.h"
#include "aegp_layer_suite.h"
#include "aegp_light_suite.h"
#include "aegp_stream_suite.h"
#include "render/scene/scene_build.h"
#include "render/scene/scene_error.h"
#include "sim/driver.h"
#include "sim/host.h"

namespace {

// An 8x4, 30 fps, one-second composition around the given layer list.
std::string viewLayersSceneOf(const std::string& layers) {
    return R"({"composition": {"width": 8, "height": 4, "frameRate": 30, "duration": 1}, "layers": )" + layers +
           "}";
}

// Returns the first SceneError's message, or an empty string when the text parses.
std::string viewLayersFault(const std::string& text) {
    try {
        Render::parseScene(text);
    } catch (const Render::SceneError& e) {
        return e.what();
    }
    return "";
}

// No layer has effects, so the lookup returns null for every name. The camera's parent is named
// "Rig" and resolves to built layer 0.
TEST(SceneViewLayers, CameraAndLightLayersWithTheirSettings) {
    const Render::Scene scene = Render::parseScene(viewLayersSceneOf(R"([
        {"name": "Rig", "source": {"solid": [1, 1, 1]}},
        {"name": "Camera", "camera": {"type": "orthographic", "position": [4, 2, -50], "pointOfInterest": [4, 2, 0],
                                      "zoom": 50}, "parent": "Rig"},
        {"name": "Key", "light": {"type": "spot", "position": [1, 2, -3], "color": [1, 0.5, 0], "intensity": 80}},
        {"name": "Fill", "light": {}}])"));
    Sim::Host host;
    Sim::Driver driver(host);
    Sim::Project project;
    const auto layers = Render::buildProject(
        scene, Sim::BitDepth::Eight, [](const std::string&) { return nullptr; }, driver, project);
    ASSERT_EQ(layers.size(), 4u);
    Sim::Layer& camera = *layers[1];
    EXPECT_EQ(camera.objectType, AEGP_ObjectType_CAMERA);
    EXPECT_EQ(camera.cameraType, AEGP_CameraType_ORTHOGRAPHIC);
    EXPECT_EQ(camera.parent, layers[0]);
    // The camera, which is given a point of interest, carries the look-at flag; the spot light,
    // which is given none, does not.
    EXPECT_TRUE(camera.flags & AEGP_LayerFlag_LOOK_AT_POI);
    EXPECT_EQ(camera.property(AEGP_LayerStream_POSITION)->value.at(0), (std::vector<double>{4, 2, -50}));
    // The point of interest is stored in the anchor-point stream.
    EXPECT_EQ(camera.property(AEGP_LayerStream_ANCHORPOINT)->value.at(0), (std::vector<double>{4, 2, 0}));
    EXPECT_EQ(camera.property(AEGP_LayerStream_ZOOM)->value.at(0), (std::vector<double>{50}));
    Sim::Layer& key = *layers[2];
    EXPECT_EQ(key.objectType, AEGP_ObjectType_LIGHT);
    EXPECT_EQ(key.lightType, AEGP_LightType_SPOT);
    EXPECT_EQ(key.parent, nullptr);
    EXPECT_FALSE(key.flags & AEGP_LayerFlag_LOOK_AT_POI);
    // The colour stream holds four values: a leading 1, then r, g and b.
    EXPECT_EQ(key.property(AEGP_LayerStream_COLOR)->value.at(0), (std::vector<double>{1, 1, 0.5, 0}));
    EXPECT_EQ(key.property(AEGP_LayerStream_INTENSITY)->value.at(0), (std::vector<double>{80}));
    // The cone a new spot light has: without it a scene's spot light would light nothing.
    EXPECT_EQ(key.property(AEGP_LayerStream_CONE_ANGLE)->value.at(0), (std::vector<double>{90}));
    EXPECT_EQ(key.property(AEGP_LayerStream_CONE_FEATHER)->value.at(0), (std::vector<double>{50}));
    // A light given no settings is a point light.
    EXPECT_EQ(layers[3]->lightType, AEGP_LightType_POINT);
}

// A camera given no settings is the one a host makes: a 50 mm lens on 36 mm film, standing
// that far in front of the composition's centre, so it sees what the default camera sees.
TEST(SceneViewLayers, ACameraWithoutSettingsSeesAsTheDefaultCamera) {
    const Render::Scene scene = Render::parseScene(viewLayersSceneOf(R"([{"name": "Camera", "camera": {}}])"));
    Sim::Host host;
    Sim::Driver driver(host);
    Sim::Project project;
    const auto layers = Render::buildProject(
        scene, Sim::BitDepth::Eight, [](const std::string&) { return nullptr; }, driver, project);
    ASSERT_EQ(layers.size(), 1u);
    // For the 8-pixel-wide composition, zoom is 8 × 50 / 36, about 11.11. The camera stands that
    // distance in front of the centre (4, 2), at z = -zoom.
    const double zoom = 8 * 50.0 / 36.0;
    EXPECT_EQ(layers[0]->property(AEGP_LayerStream_ZOOM)->value.at(0), (std::vector<double>{zoom}));
    EXPECT_EQ(layers[0]->property(AEGP_LayerStream_POSITION)->value.at(0), (std::vector<double>{4, 2, -zoom}));
}

// A layer needs exactly one of "source", "camera", "light" and "null", a light takes no zoom, and
// a light's colour has three values. A parent may be named or indexed. In these cases a cycle is
// reported at its lowest-indexed layer, which starts and ends the listed chain. Each index is
// listed with its name in quotes where it has one, so missing or shared names still tell the
// layers apart.
TEST(SceneViewLayers, FaultsNameTheirPlace) {
    const struct {
        std::string layers;
        std::string message;
    } cases[] = {
        {R"([{"name": "A"}])", "/layers/0: expected exactly one of \"source\", \"camera\", \"light\" and \"null\""},
        {R"([{"source": {"solid": [1, 1, 1]}, "camera": {}}])",
         "/layers/0: expected exactly one of \"source\", \"camera\", \"light\" and \"null\""},
        {R"([{"camera": {"type": "fisheye"}}])",
         "/layers/0/camera/type: expected one of \"perspective\", \"orthographic\""},
        {R"([{"light": {"type": "area"}}])",
         "/layers/0/light/type: expected one of \"point\", \"spot\", \"parallel\", \"ambient\""},
        {R"([{"camera": {"position": [1, 2]}}])", "/layers/0/camera/position: expected a point [x, y, z]"},
        {R"([{"camera": {"zoom": 0}}])", "/layers/0/camera/zoom: expected a zoom above 0"},
        {R"([{"light": {"color": [1, 1, 1, 1]}}])", "/layers/0/light/color: expected a colour [r, g, b]"},
        {R"([{"light": {"zoom": 5}}])", "/layers/0/light/zoom: unknown key"},
        {R"([{"name": "A", "camera": {}, "parent": "B"}])", "/layers/0/parent: no layer is named \"B\""},
        {R"([{"name": "A", "camera": {}, "parent": 0}])", "/layers/0/parent: a layer cannot be its own parent"},
        {R"([{"name": "Light", "light": {}, "parent": "Null"}, {"name": "Null", "source": {"solid": [0, 0, 0]},
             "parent": "Light"}])",
         "/layers/0/parent: the parents form a cycle: 0 \"Light\" -> 1 \"Null\" -> 0 \"Light\""},
        {R"([{"name": "A", "camera": {}}, {"name": "B", "camera": {}, "parent": "C"},
             {"name": "C", "camera": {}, "parent": "D"}, {"name": "D", "camera": {}, "parent": 1}])",
         "/layers/1/parent: the parents form a cycle: 1 \"B\" -> 2 \"C\" -> 3 \"D\" -> 1 \"B\""},
        // Layers are told apart by index: names may be missing or shared.
        {R"([{"name": "Light", "light": {}, "parent": 1}, {"camera": {}, "parent": 0}])",
         "/layers/0/parent: the parents form a cycle: 0 \"Light\" -> 1 -> 0 \"Light\""},
        {R"([{"camera": {}, "parent": 1}, {"camera": {}, "parent": 0}])",
         "/layers/0/parent: the parents form a cycle: 0 -> 1 -> 0"},
        {R"([{"name": "A\u0000B", "camera": {}, "parent": 1}, {"camera": {}, "parent": 0}])",
         R"(/layers/0/parent: the parents form a cycle: 0 "A\u0000B" -> 1 -> 0 "A\u0000B")"},
        {R"([{"name": "A", "camera": {}, "parent": 1}, {"name": "A", "camera": {}, "parent": 0}])",
         "/layers/0/parent: the parents form a cycle: 0 \"A\" -> 1 \"A\" -> 0 \"A\""},
    };
    // Streaming the layers names the failing case.
    for (const auto& c : cases) EXPECT_EQ(viewLayersFault(viewLayersSceneOf(c.layers)), c.message) << c.layers;
}

}  // namespace
