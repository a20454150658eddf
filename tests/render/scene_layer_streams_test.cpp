// What scene files set on layers beyond their source: transforms, nulls, the 3D and
// motion-blur switches, animated camera and light settings and the composition's shutter,
// as the simulated host then holds and reports them; and the faults of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aegp_comp_suite.h"
#include "aegp_layer_suite.h"
#include "aegp_stream_suite.h"
#include "render/scene/scene_build.h"
#include "render/scene/scene_error.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/internal/layer_timing.h"

namespace {

using Values = std::vector<double>;

// Stream ids for a light's falloff settings, passed to `layer.property` in the same way as the
// named `AEGP_LayerStream_*` constants below. The falloff cases expect `kFalloffType` to hold 1
// for "none", 2 for "smooth" and 3 for "inverseSquareClamped".
constexpr A_long kFalloffType = 40, kFalloffRadius = 41, kFalloffDistance = 42;

// Builds the text of a scene with an 8 by 4 composition, 30 fps and 2 s long, around the JSON
// array `layers`. `composition` is spliced straight after the duration, inside the composition
// object, so it must be empty or start with a comma, e.g. `, "shutterAngle": 360`. Left empty,
// every other composition setting keeps its default.
std::string streamsSceneOf(const std::string& layers, const std::string& composition = "") {
    // The first raw string stops before the composition's closing brace, so the extra keys land
    // inside "composition" rather than beside it.
    return R"({"composition": {"width": 8, "height": 4, "frameRate": 30, "duration": 2)" + composition +
           R"(}, "layers": )" + layers + "}";
}

// Parses and builds one scene into a simulated host, keeping the host, project and built layers
// alive together for the length of a test case.
struct Built {
    Sim::Host host;
    // `driver` is built from `host`, and members are constructed in declaration order. `host` must
    // therefore stay declared above `driver`, or the driver would be handed an unconstructed host.
    Sim::Driver driver{host};
    Sim::Project project;
    std::vector<Sim::Layer*> layers;

    // `parseScene` runs first, so a malformed scene throws `Render::SceneError` out of this
    // constructor before anything is built. The layers come back in the scene's order: the tests
    // index them by their position in the JSON array.
    explicit Built(const std::string& text) {
        // Built at eight bits per channel. The lookup callback answers every name it is asked
        // about with nullptr, so these scenes rely only on what the scene text itself describes.
        layers = Render::buildProject(
            Render::parseScene(text), Sim::BitDepth::Eight, [](const std::string&) { return nullptr; }, driver,
            project);
    }
    // The project's first composition. It dereferences `front()` without a check, so it relies on
    // `buildProject` having created at least one composition.
    Sim::Composition& comp() { return *project.compositions().front(); }
};

// Returns the message of the `SceneError` that parsing alone throws, or an empty string when the
// text parses. Only faults that `parseScene` detects are seen here. Any other exception type
// escapes and fails the test.
std::string streamsFault(const std::string& text) {
    try {
        Render::parseScene(text);
    } catch (const Render::SceneError& e) {
        return e.what();
    }
    return "";
}

// Each setting lands on its stream, constant or keyed, in the host's units; keyed values are
// read between and on their keys (layer seconds), with the layer's in point taken into account.
TEST(SceneLayerStreams, EachSettingReachesItsStream) {
    // One row per setting: a layer object, the stream to read, the composition time to read it at,
    // and the values expected. The values are compared with `std::vector<double>`'s `==`, so they
    // must match exactly. Each expected number is chosen to be exact in binary, e.g. 2.5 for a
    // quarter of the way from 0 to 10.
    const struct {
        const char* what;
        // The text of a single layer object; the loop below wraps it in brackets to make the layer
        // array.
        std::string layer;
        A_long stream;
        // Composition time. The case "keys in layer time" shows the conversion: with an in point
        // of 0.5, 1 s of composition time is 0.5 s of layer time, halfway between keys at 0 and 1,
        // so [10, 20] gives (5, 10, 0).
        double compSeconds;
        // Every value the stream holds. A 2D anchor point gets z 0 and a 2D scale gets z 100. A
        // light colour is read as alpha first and then r, g, b, so halfway from red to blue is {1,
        // 0.5, 0, 0.5}.
        Values expected;
    } cases[] = {
        {"2D anchor point, z 0", R"({"source": {"solid": [1, 1, 1]}, "transform": {"anchorPoint": [1, 2]}})",
         AEGP_LayerStream_ANCHORPOINT, 0, {1, 2, 0}},
        {"2D scale, z 100 %", R"({"source": {"solid": [1, 1, 1]}, "transform": {"scale": [50, 200]}})",
         AEGP_LayerStream_SCALE, 0, {50, 200, 100}},
        {"3D position, linear keys between", R"({"source": {"solid": [1, 1, 1]}, "threeD": true, "transform":
             {"position": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [10, -20, 40]}]}})",
         AEGP_LayerStream_POSITION, 0.25, {2.5, -5, 10}},
        {"keys in layer time", R"({"source": {"solid": [1, 1, 1]}, "inPoint": 0.5, "transform":
             {"position": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [10, 20]}]}})",
         AEGP_LayerStream_POSITION, 1, {5, 10, 0}},
        {"orientation, hold key before the next", R"({"source": {"solid": [1, 1, 1]}, "threeD": true, "transform":
             {"orientation": [{"t": 0, "v": [10, 20, 30], "interp": "hold"}, {"t": 1, "v": [40, 50, 60]}]}})",
         AEGP_LayerStream_ORIENTATION, 0.9, {10, 20, 30}},
        {"orientation, on the later key", R"({"source": {"solid": [1, 1, 1]}, "threeD": true, "transform":
             {"orientation": [{"t": 0, "v": [10, 20, 30], "interp": "hold"}, {"t": 1, "v": [40, 50, 60]}]}})",
         AEGP_LayerStream_ORIENTATION, 1, {40, 50, 60}},
        {"rotation as a number is z", R"({"source": {"solid": [1, 1, 1]}, "transform": {"rotation": 45}})",
         AEGP_LayerStream_ROTATION, 0, {45}},
        {"rotation x", R"({"source": {"solid": [1, 1, 1]}, "threeD": true, "transform": {"rotation": [10, 20, 30]}})",
         AEGP_LayerStream_ROTATE_X, 0, {10}},
        {"rotation y, keyed", R"({"source": {"solid": [1, 1, 1]}, "threeD": true, "transform":
             {"rotation": [{"t": 0, "v": [0, 0, 0]}, {"t": 2, "v": [0, 90, 0]}]}})",
         AEGP_LayerStream_ROTATE_Y, 1, {45}},
        {"rotation z of [x, y, z]", R"({"source": {"solid": [1, 1, 1]}, "threeD": true, "transform":
             {"rotation": [10, 20, 30]}})",
         AEGP_LayerStream_ROTATION, 0, {30}},
        {"opacity, keyed", R"({"source": {"solid": [1, 1, 1]}, "transform":
             {"opacity": [{"t": 0, "v": 100}, {"t": 1, "v": 0}]}})",
         AEGP_LayerStream_OPACITY, 0.5, {50}},
        {"null position", R"({"null": true, "threeD": true, "transform": {"position": [1, 2, 3]}})",
         AEGP_LayerStream_POSITION, 0, {1, 2, 3}},
        {"camera position, keyed", R"({"camera": {"position": [{"t": 0, "v": [0, 0, -100]}, {"t": 1,
             "v": [20, 0, -200]}]}})",
         AEGP_LayerStream_POSITION, 0.5, {10, 0, -150}},
        {"camera point of interest, keyed", R"({"camera": {"pointOfInterest": [{"t": 0, "v": [0, 0, 0]},
             {"t": 1, "v": [0, 8, 0], "interp": "hold"}]}})",
         AEGP_LayerStream_ANCHORPOINT, 0.5, {0, 4, 0}},
        {"camera zoom, hold key", R"({"camera": {"zoom": [{"t": 0, "v": 100, "interp": "hold"}, {"t": 1, "v": 300}]}})",
         AEGP_LayerStream_ZOOM, 0.5, {100}},
        {"camera orientation", R"({"camera": {"orientation": [0, 0, 15]}})", AEGP_LayerStream_ORIENTATION, 0,
         {0, 0, 15}},
        {"camera roll", R"({"camera": {"rotation": [{"t": 0, "v": 0}, {"t": 1, "v": 30}]}})",
         AEGP_LayerStream_ROTATION, 0.5, {15}},
        {"camera rotation x", R"({"camera": {"rotation": [5, 6, 7]}})", AEGP_LayerStream_ROTATE_X, 0, {5}},
        {"light colour, keyed, alpha first", R"({"light": {"color": [{"t": 0, "v": [1, 0, 0]},
             {"t": 1, "v": [0, 0, 1]}]}})",
         AEGP_LayerStream_COLOR, 0.5, {1, 0.5, 0, 0.5}},
        {"light intensity, keyed", R"({"light": {"intensity": [{"t": 0, "v": 0}, {"t": 1, "v": 200}]}})",
         AEGP_LayerStream_INTENSITY, 0.25, {50}},
        {"spot light cone angle", R"({"light": {"type": "spot", "coneAngle": 40}})", AEGP_LayerStream_CONE_ANGLE, 0,
         {40}},
        {"spot light cone feather, keyed", R"({"light": {"type": "spot", "coneFeather": [{"t": 0, "v": 0},
             {"t": 1, "v": 100}]}})",
         AEGP_LayerStream_CONE_FEATHER, 0.5, {50}},
        {"spot light rotation", R"({"light": {"type": "spot", "rotation": 20}})", AEGP_LayerStream_ROTATION, 0, {20}},
        {"falloff none", R"({"light": {"falloff": {"type": "none"}}})", kFalloffType, 0, {1}},
        {"falloff smooth", R"({"light": {"falloff": {"type": "smooth"}}})", kFalloffType, 0, {2}},
        {"falloff inverse square clamped", R"({"light": {"type": "parallel", "falloff":
             {"type": "inverseSquareClamped"}}})",
         kFalloffType, 0, {3}},
        {"falloff radius", R"({"light": {"type": "spot", "falloff": {"type": "smooth", "radius": 120}}})",
         kFalloffRadius, 0, {120}},
        {"falloff distance, keyed", R"({"light": {"falloff": {"type": "smooth", "distance": [{"t": 0, "v": 0},
             {"t": 1, "v": 300}]}}})",
         kFalloffDistance, 0.5, {150}},
    };
    // A fresh host and project per case, so no case can see streams set by another.
    for (const auto& c : cases) {
        Built built(streamsSceneOf("[" + c.layer + "]"));
        Sim::Layer& layer = *built.layers.front();
        // `layerTime` turns the composition time into the layer's own time before the stream is
        // sampled, which is where the in point takes effect. A missing stream would make
        // `property` fail here, not the comparison.
        EXPECT_EQ(layer.property(c.stream)->value.at(layer.layerTime(c.compSeconds)), c.expected) << c.what;
    }
}

// What a scene leaves out keeps the host's default: a plain layer sets no stream and no flag.
TEST(SceneLayerStreams, SwitchesAndKindsAsTheHostReportsThem) {
    // Four layers, read back by index. `layers[3]`'s parent is named "Rig", and the build resolves
    // that name to the layer at index 2.
    Built built(streamsSceneOf(R"([
        {"name": "Plain", "source": {"solid": [1, 1, 1]}},
        {"name": "Blurred", "source": {"solid": [1, 1, 1]}, "threeD": true, "motionBlur": true},
        {"name": "Rig", "null": true},
        {"name": "Camera", "camera": {"pointOfInterest": [1, 2, 3]}, "parent": "Rig"}])"));
    const auto& layers = built.layers;
    // A layer with no switches set reports no flags at all.
    EXPECT_EQ(layers[0]->flags, 0);
    // The two scene switches map to exactly these two flags, with nothing else set.
    EXPECT_EQ(layers[1]->flags, AEGP_LayerFlag_LAYER_IS_3D | AEGP_LayerFlag_MOTION_BLUR);
    // A null: an AV layer with no pixels, sized as the composition, so that its default
    // transform moves its children nowhere.
    EXPECT_EQ(layers[2]->objectType, AEGP_ObjectType_AV);
    EXPECT_EQ(layers[2]->flags, 0);
    // The null's size equals the composition's 8 by 4 from `streamsSceneOf`. That equality is what
    // makes its default anchor and position cancel for its children.
    EXPECT_EQ(layers[2]->width(), 8);
    EXPECT_EQ(layers[2]->height(), 4);
    // Transparent, so the null draws nothing even though it is an AV layer.
    EXPECT_EQ(layers[2]->solid().alpha, 0);
    EXPECT_EQ(layers[3]->parent, layers[2]);
    // Exactly `LOOK_AT_POI`: a camera given a point of interest gets that flag and no other.
    EXPECT_EQ(layers[3]->flags, AEGP_LayerFlag_LOOK_AT_POI);
}

// The composition's shutter and motion-blur switch as the plug-in reads them through the
// Comp suite: a ratio of degrees, and the flag.
TEST(SceneLayerStreams, CompositionShutterAndSwitchAsTheCompSuiteReportsThem) {
    // The composition text to splice in, and the angle, phase and flags that the Comp suite must
    // return for it. Each ratio has a denominator of 1000 and degrees times 1000 as its numerator,
    // e.g. 0.5 becomes 500/1000 and 12.25 becomes 12250/1000.
    const struct {
        std::string composition;
        A_Ratio angle, phase;
        AEGP_CompFlags flags;
    } cases[] = {
        {"", {180000, 1000}, {-90000, 1000}, 0},
        {R"(, "shutterAngle": 360, "shutterPhase": 0, "motionBlur": true)", {360000, 1000}, {0, 1000},
         AEGP_CompFlag_ENABLE_MOTION_BLUR},
        {R"(, "shutterAngle": 720, "shutterPhase": -360, "motionBlur": false)", {720000, 1000}, {-360000, 1000}, 0},
        {R"(, "shutterAngle": 0.5, "shutterPhase": 12.25)", {500, 1000}, {12250, 1000}, 0},
    };
    for (const auto& c : cases) {
        Built built(streamsSceneOf(R"([{"source": {"solid": [1, 1, 1]}}])", c.composition));
        // The Comp suite calls take a handle that is the address of the simulated composition, so
        // that address is what gets passed.
        const auto comp = reinterpret_cast<AEGP_CompH>(&built.comp());
        A_Ratio angle{}, phase{};
        // Preset to a non-zero value, so a call that left `flags` untouched could not pass the
        // cases that expect 0.
        AEGP_CompFlags flags = -1;
        // An `ASSERT` here returns from the whole test, so any later cases would go unchecked
        // after a failing call.
        ASSERT_EQ(Sim::getCompShutterAnglePhase(comp, &angle, &phase), A_Err_NONE);
        ASSERT_EQ(Sim::getCompFlags(comp, &flags), A_Err_NONE);
        // Numerator and denominator are checked apart, so an equal value in a different form, such
        // as 1/2 for 500/1000, still fails.
        EXPECT_EQ(angle.num, c.angle.num) << c.composition;
        EXPECT_EQ(angle.den, c.angle.den) << c.composition;
        EXPECT_EQ(phase.num, c.phase.num) << c.composition;
        EXPECT_EQ(phase.den, c.phase.den) << c.composition;
        EXPECT_EQ(flags, c.flags) << c.composition;
    }
}

// Each message starts with a path to the offending key, with array indexes as segments such as
// `/layers/0/transform/scale/1`, then a colon and the rule broken. The whole message must match
// exactly.
TEST(SceneLayerStreams, FaultsNameTheirPlace) {
    const struct {
        std::string layers;
        std::string message;
        // Defaults to no extra composition keys, so only the composition cases need to give the
        // field.
        std::string composition = "";
    } cases[] = {
        {"[]", "/composition/shutterAngle: expected a number from 0 to 720", R"(, "shutterAngle": 721)"},
        {"[]", "/composition/shutterPhase: expected a number from -360 to 360", R"(, "shutterPhase": -361)"},
        {"[]", "/composition/motionBlur: expected true or false", R"(, "motionBlur": 1)"},
        // Kinds
        {R"([{"null": true, "source": {"solid": [1, 1, 1]}}])", "/layers/0/null: a null layer has no \"source\""},
        {R"([{"null": true, "camera": {}}])", "/layers/0/null: a null layer has no \"camera\""},
        {R"([{"null": true, "light": {}}])", "/layers/0/null: a null layer has no \"light\""},
        {R"([{"null": true, "effects": []}])", "/layers/0/effects: a null layer has no pixels"},
        {R"([{"null": "yes"}])", "/layers/0/null: expected true or false"},
        {R"([{"null": false}])", "/layers/0: expected exactly one of \"source\", \"camera\", \"light\" and \"null\""},
        {R"([{"camera": {}, "transform": {}}])",
         "/layers/0/transform: a camera has its position, point of interest, orientation and rotation in \"camera\""},
        {R"([{"light": {}, "transform": {"opacity": 50}}])",
         "/layers/0/transform: a light has its position, point of interest, orientation and rotation in \"light\""},
        {R"([{"camera": {}, "threeD": true}])", "/layers/0/threeD: a camera is always 3D"},
        {R"([{"light": {}, "motionBlur": true}])", "/layers/0/motionBlur: a light has no motion-blur switch"},
        {R"([{"null": true, "threeD": 1}])", "/layers/0/threeD: expected true or false"},
        // Transform shapes and ranges
        {R"([{"null": true, "transform": {"skew": 5}}])", "/layers/0/transform/skew: unknown key"},
        {R"([{"null": true, "transform": {"position": [1, 2, 3]}}])",
         "/layers/0/transform/position: a 2D layer has no z: give [x, y], or set \"threeD\": true"},
        {R"([{"null": true, "transform": {"position": [1]}}])", "/layers/0/transform/position: expected [x, y]"},
        {R"([{"null": true, "threeD": true, "transform": {"anchorPoint": 5}}])",
         "/layers/0/transform/anchorPoint: expected [x, y] or [x, y, z]"},
        {R"([{"null": true, "transform": {"scale": [1, "a"]}}])", "/layers/0/transform/scale/1: expected a number"},
        {R"([{"null": true, "transform": {"orientation": [0, 0, 0]}}])",
         "/layers/0/transform/orientation: a 2D layer has no orientation: set \"threeD\": true"},
        {R"([{"null": true, "threeD": true, "transform": {"orientation": [0, 0]}}])",
         "/layers/0/transform/orientation: expected degrees [x, y, z]"},
        {R"([{"null": true, "transform": {"rotation": [0, 0, 5]}}])",
         "/layers/0/transform/rotation: a 2D layer turns only about z: give a number, or set \"threeD\": true"},
        {R"([{"null": true, "threeD": true, "transform": {"rotation": [1, 2]}}])",
         "/layers/0/transform/rotation: expected degrees about z, or [x, y, z]"},
        {R"([{"null": true, "transform": {"rotation": "left"}}])",
         "/layers/0/transform/rotation: expected degrees about z"},
        {R"([{"null": true, "transform": {"opacity": 101}}])",
         "/layers/0/transform/opacity: expected a number from 0 to 100"},
        // Keyframe lists
        {R"([{"null": true, "transform": {"opacity": [{"t": 0, "v": 1}, {"t": 0, "v": 2}]}}])",
         "/layers/0/transform/opacity/1/t: keyframe times must increase"},
        {R"([{"null": true, "transform": {"opacity": [{"t": 1, "v": 1}, {"t": 0.5, "v": 2}]}}])",
         "/layers/0/transform/opacity/1/t: keyframe times must increase"},
        {R"([{"null": true, "transform": {"opacity": [{"t": 0}]}}])",
         "/layers/0/transform/opacity/0: missing \"v\""},
        {R"([{"null": true, "transform": {"opacity": [{"t": 0, "v": 1, "ease": 1}]}}])",
         "/layers/0/transform/opacity/0/ease: unknown key"},
        {R"([{"null": true, "transform": {"opacity": [{"t": 0, "v": 1, "interp": "bezier"}]}}])",
         "/layers/0/transform/opacity/0/interp: expected \"linear\" or \"hold\""},
        {R"([{"null": true, "threeD": true, "transform": {"rotation": [{"t": 0, "v": 5}, {"t": 1, "v": [1, 2, 3]}]}}])",
         "/layers/0/transform/rotation/1/v: expected a value of the first keyframe's form"},
        // a missing z is filled in, but [x, y] and [x, y, z] stay two forms
        {R"([{"null": true, "threeD": true, "transform": {"scale": [{"t": 0, "v": [50, 50]}, {"t": 1, "v": [50, 50, 300]}]}}])",
         "/layers/0/transform/scale/1/v: expected a value of the first keyframe's form"},
        {R"([{"null": true, "threeD": true, "transform": {"position": [{"t": 0, "v": [1, 2, 0]}, {"t": 1, "v": [1, 2]}]}}])",
         "/layers/0/transform/position/1/v: expected a value of the first keyframe's form"},
        // Cameras and lights
        {R"([{"camera": {"position": [{"t": 0, "v": [1, 2]}]}}])",
         "/layers/0/camera/position/0/v: expected a point [x, y, z]"},
        {R"([{"camera": {"zoom": [{"t": 0, "v": 10}, {"t": 1, "v": 0}]}}])",
         "/layers/0/camera/zoom/1/v: expected a zoom above 0"},
        {R"([{"camera": {"orientation": 5}}])", "/layers/0/camera/orientation: expected degrees [x, y, z]"},
        {R"([{"camera": {"coneAngle": 5}}])", "/layers/0/camera/coneAngle: unknown key"},
        {R"([{"light": {"color": [{"t": 0, "v": [1, 1, 2]}]}}])", "/layers/0/light/color/0/v/2: expected a number from 0 to 1"},
        {R"([{"light": {"type": "point", "coneAngle": 40}}])", "/layers/0/light/coneAngle: only a spot light has a cone"},
        {R"([{"light": {"type": "parallel", "coneFeather": 40}}])",
         "/layers/0/light/coneFeather: only a spot light has a cone"},
        {R"([{"light": {"type": "spot", "coneAngle": 181}}])",
         "/layers/0/light/coneAngle: expected a number from 0 to 180"},
        {R"([{"light": {"type": "spot", "coneFeather": -1}}])",
         "/layers/0/light/coneFeather: expected a number from 0 to 100"},
        {R"([{"light": {"pointOfInterest": [0, 0, 0]}}])",
         "/layers/0/light/pointOfInterest: only a spot or parallel light has a point of interest"},
        {R"([{"light": {"type": "ambient", "pointOfInterest": [{"t": 0, "v": [0, 0, 0]}]}}])",
         "/layers/0/light/pointOfInterest: only a spot or parallel light has a point of interest"},
        {R"([{"light": {"type": "point", "orientation": [0, 0, 0]}}])",
         "/layers/0/light/orientation: only a spot or parallel light turns"},
        {R"([{"light": {"type": "ambient", "rotation": 5}}])",
         "/layers/0/light/rotation: only a spot or parallel light turns"},
        {R"([{"light": {"type": "ambient", "falloff": {"type": "none"}}}])",
         "/layers/0/light/falloff: an ambient light has no falloff"},
        {R"([{"light": {"falloff": {"radius": 5}}}])", "/layers/0/light/falloff: missing \"type\""},
        {R"([{"light": {"falloff": {"type": "linear"}}}])",
         "/layers/0/light/falloff/type: expected one of \"none\", \"smooth\", \"inverseSquareClamped\""},
        {R"([{"light": {"falloff": {"type": [{"t": 0, "v": "none"}]}}}])",
         "/layers/0/light/falloff/type: this setting cannot vary over time"},
        {R"([{"light": {"falloff": {"type": "smooth", "radius": -1}}}])",
         "/layers/0/light/falloff/radius: expected a number from 0 to 1000000"},
        {R"([{"light": {"falloff": {"type": "smooth", "distance": [{"t": 0, "v": 1}, {"t": -1, "v": 2}]}}}])",
         "/layers/0/light/falloff/distance/1/t: keyframe times must increase"},
    };
    // A layers text of "[]" marks a composition-only case and is swapped for one plain solid
    // layer. The composition fault is then the only fault in the scene, rather than an empty layer
    // list being tested.
    for (const auto& c : cases) {
        const std::string layers = c.layers == "[]" ? R"([{"source": {"solid": [1, 1, 1]}}])" : c.layers;
        // A scene that parses gives an empty string from `streamsFault`, which fails against the
        // expected message, so every row must really raise its fault.
        EXPECT_EQ(streamsFault(streamsSceneOf(layers, c.composition)), c.message) << c.layers << c.composition;
    }
}

}  // namespace
