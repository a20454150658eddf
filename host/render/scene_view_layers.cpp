/*
 * Reads camera and light settings from scene nodes into a ViewLayerSpec and turns a spec into a
 * layer of a simulated composition. The parse functions accept only their listed keys, check
 * types, points and numeric ranges, and leave unset fields empty. addViewLayer then writes only
 * the fields that are set, each as a constant stream value. Cameras become shape layers marked
 * with the camera object type; lights become light layers.
 */
#include "scene_view_layers.h"

#include <utility>
#include <vector>

#include "aegp_camera_suite.h"
#include "aegp_layer_suite.h"
#include "aegp_light_suite.h"
#include "aegp_stream_suite.h"

namespace Render {

namespace {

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

// Matches the node's text against the table in order; when nothing matches, the message lists
// every name, quoted and comma-separated, as in: expected one of "perspective", "orthographic".
template <std::size_t N>
long parseType(const SceneNode& node, const TypeName (&types)[N]) {
    const std::string text = node.text();
    std::string choices;
    for (const TypeName& t : types) {
        if (text == t.name) return t.type;
        choices += std::string(choices.empty() ? "" : ", ") + "\"" + t.name + "\"";
    }
    node.fail("expected one of " + choices);
}

Point3 parsePoint3(const SceneNode& node) {
    const auto parts = node.elements();
    if (parts.size() != 3) node.fail("expected a point [x, y, z]");
    return {parts[0].number(), parts[1].number(), parts[2].number()};
}

void parsePlacement(const SceneNode& node, ViewLayerSpec& spec) {
    if (auto position = node.optionalMember("position")) spec.position = parsePoint3(*position);
    if (auto target = node.optionalMember("pointOfInterest")) spec.pointOfInterest = parsePoint3(*target);
}

void set(Sim::Layer& layer, A_long stream, std::vector<double> value) {
    layer.property(stream)->value.setConstant(std::move(value));
}

}  // namespace

ViewLayerSpec parseCamera(const SceneNode& node) {
    node.allowOnly({"type", "position", "pointOfInterest", "zoom"});
    ViewLayerSpec spec;
    if (auto type = node.optionalMember("type")) spec.type = parseType(*type, kCameraTypes);
    parsePlacement(node, spec);
    if (auto zoom = node.optionalMember("zoom")) {
        // The range admits 0, so the check below is what keeps the zoom strictly positive.
        spec.zoom = zoom->number(0, 1e6);
        if (*spec.zoom <= 0) zoom->fail("expected a zoom above 0");
    }
    return spec;
}

ViewLayerSpec parseLight(const SceneNode& node) {
    node.allowOnly({"type", "position", "pointOfInterest", "color", "intensity"});
    ViewLayerSpec spec;
    spec.light = true;
    // A light without a type is a point light.
    spec.type = AEGP_LightType_POINT;
    if (auto type = node.optionalMember("type")) spec.type = parseType(*type, kLightTypes);
    parsePlacement(node, spec);
    if (auto color = node.optionalMember("color")) {
        const auto channels = color->elements();
        if (channels.size() != 3) color->fail("expected a colour [r, g, b]");
        // Each channel must lie in 0 to 1; alpha is always 1.
        spec.color = Rgba{channels[0].number(0, 1), channels[1].number(0, 1), channels[2].number(0, 1), 1};
    }
    // Negative intensities are accepted, within plus or minus one million.
    if (auto intensity = node.optionalMember("intensity")) spec.intensity = intensity->number(-1e6, 1e6);
    return spec;
}

Sim::Layer& addViewLayer(Sim::Composition& comp, const std::string& name, const ViewLayerSpec& spec) {
    // A camera has no layer kind of its own here: it is a shape layer given the camera object type
    // and the spec's camera type.
    Sim::Layer& layer = spec.light ? comp.addLightLayer(name, A_long(spec.type)) : comp.addShapeLayer(name);
    if (!spec.light) {
        layer.objectType = AEGP_ObjectType_CAMERA;
        layer.cameraType = A_long(spec.type);
    }
    if (spec.position) set(layer, AEGP_LayerStream_POSITION, {(*spec.position)[0], (*spec.position)[1], (*spec.position)[2]});
    if (spec.pointOfInterest) {
        const Point3& p = *spec.pointOfInterest;
        set(layer, AEGP_LayerStream_ANCHORPOINT, {p[0], p[1], p[2]});
        layer.flags |= AEGP_LayerFlag_LOOK_AT_POI;
    }
    if (spec.zoom) set(layer, AEGP_LayerStream_ZOOM, {*spec.zoom});
    // Light colours travel as (alpha, red, green, blue).
    if (spec.color) set(layer, AEGP_LayerStream_COLOR, {1, (*spec.color)[0], (*spec.color)[1], (*spec.color)[2]});
    if (spec.intensity) set(layer, AEGP_LayerStream_INTENSITY, {*spec.intensity});
    return layer;
}

}  // namespace Render
