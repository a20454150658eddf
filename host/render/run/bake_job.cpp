/*
 * Bakes a layer and describes a composition as JSON. bakeLayer finds the layer's first effect with
 * the Molecules match name, sets the popup at kBakePopup to the chosen kind and lets the driver
 * handle it as a user change. layerJson gives a layer's name, kind, timing, the listed properties
 * that are animated or driven by an expression, and every effect with its valued parameters.
 * projectJson puts every layer of the composition under the composition's size and the host's
 * recorded undo groups.
 */
#include "bake_job.h"

#include "sim/host.h"

namespace Render {

namespace {

constexpr const char* kMoleculesMatchName = "OrvaneMolecules";
// Index of the popup parameter that bakeLayer sets on the matched effect.
constexpr PF_ParamIndex kBakePopup = 124;

// The layer properties the bake targets key or drive by expressions.
const struct {
    A_long stream;
    const char* name;
} kProperties[] = {{AEGP_LayerStream_POSITION, "Position"}, {AEGP_LayerStream_SCALE, "Scale"},
                   {AEGP_LayerStream_ROTATION, "Rotation"}, {AEGP_LayerStream_ORIENTATION, "Orientation"},
                   {AEGP_LayerStream_OPACITY, "Opacity"},   {AEGP_LayerStream_COLOR, "Color"},
                   {AEGP_LayerStream_INTENSITY, "Intensity"}};

// Light, camera, text and shape come from the object type; any other layer is an image when it has
// one, a solid otherwise.
const char* kindOf(const Sim::Layer& layer) {
    switch (layer.objectType) {
        case AEGP_ObjectType_LIGHT: return "light";
        case AEGP_ObjectType_CAMERA: return "camera";
        case AEGP_ObjectType_TEXT: return "text";
        case AEGP_ObjectType_VECTOR: return "shape";
        default: return layer.image() ? "image" : "solid";
    }
}

// The value, or its keyframes (layer seconds) when it is animated.
void putValue(nlohmann::json& into, const Sim::ParamValue& value) {
    // A constant is stored as its value at time 0; an animated value is stored as its keyframe
    // list instead, never both.
    if (!value.animated()) {
        into["value"] = value.at(0.0);
        return;
    }
    nlohmann::json keys = nlohmann::json::array();
    for (const Sim::Keyframe& key : value.keyframes()) keys.push_back({{"time", key.time}, {"value", key.value}});
    into["keyframes"] = std::move(keys);
}

nlohmann::json effectJson(const Sim::EffectInstance& effect) {
    nlohmann::json params = nlohmann::json::array();
    // Starts at 1, so parameter 0 never appears in the list.
    for (std::size_t i = 1; i < effect.params().size(); ++i) {
        const Sim::Param& param = effect.params()[i];
        // A parameter with no components at time 0 carries no value and is left out, though it
        // keeps its index in the list.
        if (param.value.at(0.0).empty()) continue;  // topics, buttons, arbitrary data
        nlohmann::json entry{{"index", i}, {"name", param.def.name}};
        putValue(entry, param.value);
        params.push_back(std::move(entry));
    }
    return {{"matchName", effect.matchName()}, {"active", effect.active}, {"params", std::move(params)}};
}

}  // namespace

bool parseBakeKind(const std::string& word, BakeKind* kind) {
    // Only these three words are accepted; on any other word `kind` is left unchanged and false is
    // returned.
    if (word == "light") *kind = BakeKind::Light;
    else if (word == "shape") *kind = BakeKind::Shape;
    else if (word == "expression") *kind = BakeKind::ShapeExpression;
    else return false;
    return true;
}

PF_Err bakeLayer(Sim::Driver& driver, Sim::Layer& layer, double time, BakeKind kind, std::string* shown) {
    for (const auto& effect : layer.effects()) {
        // Only the first matching effect is changed; any later one with the same match name is
        // left alone.
        if (effect->matchName() != kMoleculesMatchName) continue;
        effect->param(kBakePopup).value.setConstant({double(kind)});
        // The kind's enum value becomes the popup's constant value; the result is whatever the
        // driver returns for the change.
        return driver.userChangedParam(layer, *effect, kBakePopup, time, shown);
    }
    // -1 when the layer has no matching effect, so nothing was changed.
    return -1;
}

nlohmann::json layerJson(Sim::Layer& layer) {
    nlohmann::json properties = nlohmann::json::object();
    for (const auto& p : kProperties) {
        Sim::LayerProperty* property = layer.property(p.stream);
        // A property that is missing, or static with no expression, is left out, so `properties`
        // holds only what moves or is driven.
        if (!property || (!property->value.animated() && property->stream.expression.empty())) continue;
        nlohmann::json entry = nlohmann::json::object();
        putValue(entry, property->value);
        // An expression is added beside the value or keyframes, so a property can carry both.
        if (!property->stream.expression.empty()) entry["expression"] = property->stream.expression;
        properties[p.name] = std::move(entry);
    }
    nlohmann::json effects = nlohmann::json::array();
    for (const auto& effect : layer.effects()) effects.push_back(effectJson(*effect));
    // inPoint and duration are copied as the layer stores them, unconverted.
    return {{"name", layer.name()},     {"kind", kindOf(layer)},          {"inPoint", layer.inPoint},
            {"duration", layer.duration}, {"properties", std::move(properties)}, {"effects", std::move(effects)}};
}

nlohmann::json projectWithoutLayers(Sim::Host& host, Sim::Composition& comp) {
    // projectJson fills this empty layers array, one entry per layer in the composition's order.
    return {{"composition", {{"width", comp.width}, {"height", comp.height}}},
            {"layers", nlohmann::json::array()},
            {"undoGroups", host.records().undoGroups}};
}

nlohmann::json projectJson(Sim::Host& host, Sim::Composition& comp) {
    nlohmann::json project = projectWithoutLayers(host, comp);
    nlohmann::json& layers = project["layers"];
    for (const auto& layer : comp.layers()) layers.push_back(layerJson(*layer));
    return project;
}

}  // namespace Render
