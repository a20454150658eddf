/*
 * Turns scene values into stream settings and writes them onto simulated-host layers. parseStream
 * takes either a constant or a keyframe list and reads each value through a caller-given reader
 * that returns the stream's components. It also checks that keyframe times rise and that values
 * keep one form. splitComponents spreads a multi-component setting over one stream per component,
 * and setStreams sets constants or keyframes on the layer's properties.
 */
#include "scene_streams.h"

#include <utility>

namespace Render {

namespace {

// Forms are compared as written: a reader may fill in a missing component ([x, y] on a 3D layer gains z), which
// would otherwise make [x, y] and [x, y, z] look alike.
bool sameForm(const nlohmann::json& a, const nlohmann::json& b) {
    // A list never matches a non-list, and lists need equal lengths, so [1, 2] after a first key
    // of [1, 2, 3] fails.
    if (a.is_array() || b.is_array()) return a.is_array() && b.is_array() && a.size() == b.size();
    return a.is_number() == b.is_number();
}

}  // namespace

// An empty array, or one whose first element is a number such as the point [0, 0], is read as a
// constant value.
bool isKeyframeList(const nlohmann::json& json) { return json.is_array() && !json.empty() && json.front().is_object(); }

Sim::Interpolation toSimInterpolation(Interpolation interpolation) {
    return interpolation == Interpolation::Hold ? Sim::Interpolation::Hold : Sim::Interpolation::Linear;
}

Interpolation parseInterpolation(const SceneNode& node) {
    const std::string mode = node.text();
    if (mode == "hold") return Interpolation::Hold;
    if (mode != "linear") node.fail("expected \"linear\" or \"hold\"");
    return Interpolation::Linear;
}

StreamSetting parseStream(const SceneNode& node, long stream, const StreamValueReader& readValue) {
    StreamSetting setting;
    setting.stream = stream;
    if (!isKeyframeList(node.json())) {
        setting.constant = readValue(node);
        return setting;
    }
    nlohmann::json firstValue;
    for (const auto& element : node.elements()) {
        element.allowOnly({"t", "v", "interp"});
        StreamKey key;
        const SceneNode time = element.member("t");
        key.time = time.number(-kMaxSeconds, kMaxSeconds);
        // Equal times also fail, and the fault points at this key's "t".
        if (!setting.keys.empty() && !(key.time > setting.keys.back().time)) time.fail("keyframe times must increase");
        const SceneNode value = element.member("v");
        key.value = readValue(value);
        // The reader runs first, so a value malformed on its own reports the reader's message; the
        // form check then compares the raw JSON with the first key's, kept in firstValue.
        if (!setting.keys.empty() && !sameForm(value.json(), firstValue))
            value.fail("expected a value of the first keyframe's form");
        if (setting.keys.empty()) firstValue = value.json();
        if (auto interp = element.optionalMember("interp")) key.interpolation = parseInterpolation(*interp);
        setting.keys.push_back(std::move(key));
    }
    return setting;
}

StreamSetting parseConstantStream(const SceneNode& node, long stream, const StreamValueReader& readValue) {
    if (isKeyframeList(node.json())) node.fail("this setting cannot vary over time");
    return parseStream(node, stream, readValue);
}

std::vector<StreamSetting> splitComponents(const StreamSetting& setting, const std::vector<long>& streams) {
    std::vector<StreamSetting> parts;
    for (size_t k = 0; k < streams.size(); ++k) {
        StreamSetting part;
        part.stream = streams[k];
        // Assumes every value has at least streams.size() components: with streams {X, Y, Z}, a
        // constant [10, 20, 30] gives three settings holding 10, 20 and 30.
        if (!setting.constant.empty()) part.constant = {setting.constant[k]};
        for (const StreamKey& key : setting.keys) part.keys.push_back({key.time, {key.value[k]}, key.interpolation});
        parts.push_back(std::move(part));
    }
    return parts;
}

std::vector<double> readTriple(const SceneNode& node, bool allowTwo, double third, const char* shape) {
    // A non-array gives no parts and so fails the count check with the shape text; [3, 4] with
    // allowTwo set and third 0 reads as {3, 4, 0}.
    const auto parts = node.json().is_array() ? node.elements() : std::vector<SceneNode>{};
    if (parts.size() != 3 && !(allowTwo && parts.size() == 2)) node.fail(std::string("expected ") + shape);
    return {parts[0].number(), parts[1].number(), parts.size() == 3 ? parts[2].number() : third};
}

void setStreams(Sim::Layer& layer, const std::vector<StreamSetting>& streams) {
    for (const StreamSetting& setting : streams) {
        Sim::ParamValue& value = layer.property(A_long(setting.stream))->value;
        // A setting without keys sets its constant; otherwise its keyframes are set, each
        // interpolation mapped to the host's.
        if (setting.keys.empty()) {
            value.setConstant(setting.constant);
            continue;
        }
        std::vector<Sim::Keyframe> keys;
        for (const StreamKey& key : setting.keys)
            keys.push_back({key.time, key.value, toSimInterpolation(key.interpolation)});
        value.setKeyframes(std::move(keys));
    }
}

}  // namespace Render
