/*
 * Parses the "camera" and "light" members of a scene layer into a view-layer spec, and builds the
 * matching layer in a composition. Each parser checks the allowed keys, reads an optional type
 * from a name table and collects stream settings for placement, turns and type-specific settings.
 * Lights refuse settings their type lacks, and each of those checks runs before the setting is
 * parsed, so a misplaced member reports the type fault first. addViewLayer then creates the layer,
 * marks it aimed when a point of interest was given, and sets the collected streams.
 */
#include "scene_view_layers.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "aegp_camera_suite.h"
#include "aegp_layer_suite.h"
#include "aegp_light_suite.h"
#include "aegp_stream_suite.h"
#include "scene_streams.h"
#include "scene_transform.h"

namespace Render {

namespace {

// The light's falloff streams; not in the stream enumeration of the Stream suite's header.
constexpr long kFalloffTypeStream = 40;
constexpr long kFalloffRadiusStream = 41;
constexpr long kFalloffDistanceStream = 42;
constexpr double kMaxDistance = 1e6;  // pixels: zoom, falloff radius and distance

// Pairs a scene name with the host's numeric value for it; parseType scans these tables in order.
struct TypeName {
    const char* name;
    long type;
};

const TypeName kCameraTypes[] = {{"perspective", AEGP_CameraType_PERSPECTIVE},
                                 {"orthographic", AEGP_CameraType_ORTHOGRAPHIC}};
const TypeName kLightTypes[] = {{"point", AEGP_LightType_POINT},
                                {"spot", AEGP_LightType_SPOT},
                                {"parallel", AEGP_LightType_PARALLEL},
                                {"ambient", AEGP_LightType_AMBIENT}};
// The values of the falloff type stream, a popup counted from 1.
const TypeName kFalloffTypes[] = {{"none", 1}, {"smooth", 2}, {"inverseSquareClamped", 3}};

template <std::size_t N>
long parseType(const SceneNode& node, const TypeName (&types)[N]) {
    const std::string text = node.text();
    std::string choices;
    for (const TypeName& t : types) {
        if (text == t.name) return t.type;
        // The list of choices grows as names are tried, so on a miss it holds every name: a camera
        // type of "fisheye" fails with expected one of "perspective", "orthographic".
        choices += std::string(choices.empty() ? "" : ", ") + "\"" + t.name + "\"";
    }
    node.fail("expected one of " + choices);
}

// Positions and points of interest of view layers always need three numbers; they have no
// two-number form.
std::vector<double> readPoint3(const SceneNode& node) { return readTriple(node, false, 0, "a point [x, y, z]"); }

StreamValueReader numberWithin(double min, double max) {
    return [min, max](const SceneNode& value) { return std::vector<double>{value.number(min, max)}; };
}

void parsePlacement(const SceneNode& node, ViewLayerSpec& spec) {
    if (auto position = node.optionalMember("position"))
        spec.streams.push_back(parseStream(*position, AEGP_LayerStream_POSITION, readPoint3));
    // The point of interest is the anchor point stream of a layer that looks at it.
    if (auto target = node.optionalMember("pointOfInterest")) {
        spec.streams.push_back(parseStream(*target, AEGP_LayerStream_ANCHORPOINT, readPoint3));
        // aimed later sets the look-at flag on the layer, which is what makes this anchor point
        // act as the point of interest.
        spec.aimed = true;
    }
}

void parseTurns(const SceneNode& node, ViewLayerSpec& spec) {
    if (auto orientation = node.optionalMember("orientation")) parseOrientation(*orientation, spec.streams);
    // Views are read as 3D, so rotation may be a number about z or three axes split over three
    // streams.
    if (auto rotation = node.optionalMember("rotation")) parseRotation(*rotation, true, spec.streams);
}

// Colours travel as (alpha, red, green, blue).
std::vector<double> readLightColor(const SceneNode& node) {
    const auto channels = node.json().is_array() ? node.elements() : std::vector<SceneNode>{};
    if (channels.size() != 3) node.fail("expected a colour [r, g, b]");
    // Alpha is fixed at 1 in front of the scene's channels, so [1, 0.5, 0] travels as {1, 1, 0.5,
    // 0}.
    return {1, channels[0].number(0, 1), channels[1].number(0, 1), channels[2].number(0, 1)};
}

void parseFalloff(const SceneNode& node, ViewLayerSpec& spec) {
    node.allowOnly({"type", "radius", "distance"});
    // "type" is required and may not be keyed; the reader turns the name into its popup value, so
    // "smooth" becomes 2.
    spec.streams.push_back(parseConstantStream(node.member("type"), kFalloffTypeStream, [](const SceneNode& type) {
        return std::vector<double>{double(parseType(type, kFalloffTypes))};
    }));
    if (auto radius = node.optionalMember("radius"))
        spec.streams.push_back(parseStream(*radius, kFalloffRadiusStream, numberWithin(0, kMaxDistance)));
    if (auto distance = node.optionalMember("distance"))
        spec.streams.push_back(parseStream(*distance, kFalloffDistanceStream, numberWithin(0, kMaxDistance)));
}

// Refuses the member when the light's type has no such setting.
void requireLightType(const std::optional<SceneNode>& member, const ViewLayerSpec& spec,
                      std::initializer_list<long> types, const char* why) {
    // An absent member passes; a present one fails unless the spec's type is one of types.
    if (!member) return;
    for (long type : types)
        if (spec.type == type) return;
    member->fail(why);
}

}  // namespace

ViewLayerSpec parseCamera(const SceneNode& node) {
    node.allowOnly({"type", "position", "pointOfInterest", "zoom", "orientation", "rotation"});
    ViewLayerSpec spec;
    // Without "type" the camera keeps the spec's default type.
    if (auto type = node.optionalMember("type")) spec.type = parseType(*type, kCameraTypes);
    parsePlacement(node, spec);
    parseTurns(node, spec);
    if (auto zoom = node.optionalMember("zoom")) {
        spec.streams.push_back(parseStream(*zoom, AEGP_LayerStream_ZOOM, [](const SceneNode& value) {
            const double v = value.number(0, kMaxDistance);
            // number(0, kMaxDistance) still lets 0 through, and this check refuses it, so a zoom
            // lies above 0 and at most kMaxDistance.
            if (v <= 0) value.fail("expected a zoom above 0");
            return std::vector<double>{v};
        }));
    }
    return spec;
}

ViewLayerSpec parseLight(const SceneNode& node) {
    node.allowOnly({"type", "position", "pointOfInterest", "orientation", "rotation", "color", "intensity",
                    "coneAngle", "coneFeather", "falloff"});
    ViewLayerSpec spec;
    spec.light = true;
    // A light without "type" is a point light, so a bare light refuses a point of interest, turns
    // and cone settings.
    spec.type = AEGP_LightType_POINT;
    if (auto type = node.optionalMember("type")) spec.type = parseType(*type, kLightTypes);
    const std::initializer_list<long> aimed = {AEGP_LightType_SPOT, AEGP_LightType_PARALLEL};
    // The type is read before any of these checks, so they test the final type whatever the key
    // order in the file.
    requireLightType(node.optionalMember("pointOfInterest"), spec, aimed,
                     "only a spot or parallel light has a point of interest");
    parsePlacement(node, spec);
    const char* unaimed = "only a spot or parallel light turns";
    // Both turns are checked before parseTurns reads either, so a point light with an orientation
    // reports the type fault and not a value fault.
    requireLightType(node.optionalMember("orientation"), spec, aimed, unaimed);
    requireLightType(node.optionalMember("rotation"), spec, aimed, unaimed);
    parseTurns(node, spec);
    if (auto color = node.optionalMember("color"))
        spec.streams.push_back(parseStream(*color, AEGP_LayerStream_COLOR, readLightColor));
    if (auto intensity = node.optionalMember("intensity"))
        spec.streams.push_back(parseStream(*intensity, AEGP_LayerStream_INTENSITY, numberWithin(-1e6, 1e6)));
    const char* coneless = "only a spot light has a cone";
    if (auto angle = node.optionalMember("coneAngle")) {
        requireLightType(angle, spec, {AEGP_LightType_SPOT}, coneless);
        spec.streams.push_back(parseStream(*angle, AEGP_LayerStream_CONE_ANGLE, numberWithin(0, 180)));
    }
    if (auto feather = node.optionalMember("coneFeather")) {
        requireLightType(feather, spec, {AEGP_LightType_SPOT}, coneless);
        spec.streams.push_back(parseStream(*feather, AEGP_LayerStream_CONE_FEATHER, numberWithin(0, 100)));
    }
    if (auto falloff = node.optionalMember("falloff")) {
        // Of the four light types, only an ambient light is refused here.
        requireLightType(falloff, spec, {AEGP_LightType_POINT, AEGP_LightType_SPOT, AEGP_LightType_PARALLEL},
                         "an ambient light has no falloff");
        parseFalloff(*falloff, spec);
    }
    return spec;
}

Sim::Layer& addViewLayer(Sim::Composition& comp, const std::string& name, const ViewLayerSpec& spec) {
    // A light is created with its type, while a camera starts as a shape layer that is then
    // retyped as a camera object with its camera type.
    Sim::Layer& layer = spec.light ? comp.addLightLayer(name, A_long(spec.type)) : comp.addShapeLayer(name);
    if (!spec.light) {
        layer.objectType = AEGP_ObjectType_CAMERA;
        layer.cameraType = A_long(spec.type);
    }
    // The look-at flag is set only when a point of interest was given, and the streams follow.
    if (spec.aimed) layer.flags |= AEGP_LayerFlag_LOOK_AT_POI;
    setStreams(layer, spec.streams);
    return layer;
}

}  // namespace Render
