/*
 * Reads the layer members that a scene sets besides its source, and applies them to a built layer.
 * parseNull checks a "null" member against the members a null layer may not have.
 * parseLayerSwitches reads the switches and the transform, and parseTransform turns each transform
 * member into a stream setting whose reader depends on whether the layer is 3D. parseRotation also
 * serves cameras and lights and may split one rotation value across three streams.
 * applyLayerSwitches later sets the flags and streams on the layer made from the spec.
 */
#include "scene_transform.h"

#include <string>

#include "aegp_layer_suite.h"
#include "aegp_stream_suite.h"
#include "scene_streams.h"

namespace Render {

namespace {

// A point or scale of a layer: [x, y], and on a 3D layer also [x, y, z] (z otherwise `third`).
StreamValueReader planeOrSpace(bool threeD, double third) {
    return [threeD, third](const SceneNode& value) {
        if (threeD) return readTriple(value, true, third, "[x, y] or [x, y, z]");
        // A 2D layer refuses a third value with a hint, but two values still come back with
        // `third` as z, so scale [50, 50] reads as {50, 50, 100}.
        if (value.json().is_array() && value.json().size() == 3)
            value.fail("a 2D layer has no z: give [x, y], or set \"threeD\": true");
        return readTriple(value, true, third, "[x, y]");
    };
}

// Streams are pushed in the order the members are checked here, not in their order in the file.
std::vector<StreamSetting> parseTransform(const SceneNode& node, bool threeD) {
    node.allowOnly({"anchorPoint", "position", "scale", "orientation", "rotation", "opacity"});
    std::vector<StreamSetting> streams;
    if (auto anchor = node.optionalMember("anchorPoint"))
        streams.push_back(parseStream(*anchor, AEGP_LayerStream_ANCHORPOINT, planeOrSpace(threeD, 0)));
    if (auto position = node.optionalMember("position"))
        streams.push_back(parseStream(*position, AEGP_LayerStream_POSITION, planeOrSpace(threeD, 0)));
    if (auto scale = node.optionalMember("scale"))
        streams.push_back(parseStream(*scale, AEGP_LayerStream_SCALE, planeOrSpace(threeD, 100)));
    if (auto orientation = node.optionalMember("orientation")) {
        // The 2D check comes before the value is read, so it is reported even when the value is
        // also malformed.
        if (!threeD) orientation->fail("a 2D layer has no orientation: set \"threeD\": true");
        parseOrientation(*orientation, streams);
    }
    if (auto rotation = node.optionalMember("rotation")) parseRotation(*rotation, threeD, streams);
    if (auto opacity = node.optionalMember("opacity")) {
        streams.push_back(parseStream(*opacity, AEGP_LayerStream_OPACITY, [](const SceneNode& value) {
            return std::vector<double>{value.number(0, 100)};
        }));
    }
    return streams;
}

}  // namespace

bool parseNull(const SceneNode& layerNode, const SceneNode& null) {
    // false returns at once without checking the other members, so "null": false places no limits.
    if (!null.boolean()) return false;
    // These faults point at "null", since it is what excludes the member; the faults for drawn
    // members below point at the member itself.
    for (const char* kind : {"source", "camera", "light"})
        if (layerNode.optionalMember(kind)) null.fail(std::string("a null layer has no \"") + kind + "\"");
    for (const char* drawn : {"effects", "masks", "text"})
        if (auto member = layerNode.optionalMember(drawn)) member->fail("a null layer has no pixels");
    return true;
}

void parseLayerSwitches(const SceneNode& layerNode, LayerSpec& layer) {
    // kind is empty for ordinary layers and names the view layer otherwise; such a layer has none
    // of the switches or the transform read here.
    const std::string kind = !layer.view ? "" : layer.view->light ? "light" : "camera";
    // threeD must be read before the transform, since parseTransform takes layer.threeD to choose
    // its readers.
    if (auto threeD = layerNode.optionalMember("threeD")) {
        if (!kind.empty()) threeD->fail("a " + kind + " is always 3D");
        layer.threeD = threeD->boolean();
    }
    if (auto blur = layerNode.optionalMember("motionBlur")) {
        if (!kind.empty()) blur->fail("a " + kind + " has no motion-blur switch");
        layer.motionBlur = blur->boolean();
    }
    if (auto transform = layerNode.optionalMember("transform")) {
        if (!kind.empty())
            transform->fail("a " + kind + " has its position, point of interest, orientation and rotation in \"" +
                            kind + "\"");
        layer.transform = parseTransform(*transform, layer.threeD);
    }
}

void parseOrientation(const SceneNode& node, std::vector<StreamSetting>& streams) {
    streams.push_back(parseStream(node, AEGP_LayerStream_ORIENTATION, [](const SceneNode& value) {
        return readTriple(value, false, 0, "degrees [x, y, z]");
    }));
}

void parseRotation(const SceneNode& node, bool threeD, std::vector<StreamSetting>& streams) {
    const StreamSetting rotation = parseStream(node, AEGP_LayerStream_ROTATION, [threeD](const SceneNode& value) {
        // A number is rotation about z, with one component; a list is accepted only on 3D layers
        // and then needs exactly three numbers.
        if (value.json().is_number()) return std::vector<double>{value.number()};
        if (!value.json().is_array())
            value.fail(threeD ? "expected degrees about z, or [x, y, z]" : "expected degrees about z");
        if (!threeD) value.fail("a 2D layer turns only about z: give a number, or set \"threeD\": true");
        return readTriple(value, false, 0, "degrees about z, or [x, y, z]");
    });
    // parseStream keeps every key the same form, so the size of the first key's value holds for
    // all keys.
    const size_t components = rotation.keys.empty() ? rotation.constant.size() : rotation.keys.front().value.size();
    if (components == 1) {
        streams.push_back(rotation);
        return;
    }
    // A rotation [x, y, z] puts x and y on the X and Y rotation streams and z on the plain
    // rotation stream.
    for (StreamSetting& axis :
         splitComponents(rotation, {AEGP_LayerStream_ROTATE_X, AEGP_LayerStream_ROTATE_Y, AEGP_LayerStream_ROTATION}))
        streams.push_back(std::move(axis));
}

void applyLayerSwitches(Sim::Layer& layer, const LayerSpec& spec) {
    // Flags are only ORed in, so a false switch leaves the layer's existing flag unchanged.
    if (spec.threeD) layer.flags |= AEGP_LayerFlag_LAYER_IS_3D;
    if (spec.motionBlur) layer.flags |= AEGP_LayerFlag_MOTION_BLUR;
    setStreams(layer, spec.transform);
}

}  // namespace Render
