/*
 * Reads a scene's JSON text into plain Scene values, and reads a scene file from disk. parseScene
 * walks the tree through SceneNode, which carries each value's path so that every fault throws
 * SceneError at the right place. The composition is read first and then the layers. Parents are
 * resolved in a second pass, once every layer is known, and parent cycles are refused. Render
 * settings come last, because their layer choice and their time bound depend on what was read
 * before. loadScene checks that the file can be read, parses it, and makes image paths absolute
 * from the scene file's folder.
 */
#include "scene.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "json_text.h"
#include "render/image/png_io.h"
#include "scene_error.h"
#include "scene_node.h"
#include "scene_streams.h"
#include "scene_transform.h"
#include "scene_view_layers.h"
#include "sim/shown_text.h"

namespace Render {
namespace {

// An [r, g, b] colour keeps alpha 1. Channels are stored in r, g, b, a order, each within 0..1.
Rgba parseColor(const SceneNode& node) {
    const auto channels = node.elements();
    if (channels.size() != 3 && channels.size() != 4) node.fail("expected a colour [r, g, b] or [r, g, b, a]");
    Rgba color = {0, 0, 0, 1};
    for (size_t i = 0; i < channels.size(); ++i) color[i] = channels[i].number(0, 1);
    return color;
}

// The layer is only checked here to be a string or a number; whether such a layer exists is
// checked when a mask parameter converts the value. The two paths are kept so that later errors
// point at "layer" or at "mask".
MaskChoice parseMaskChoice(const SceneNode& node) {
    node.allowOnly({"layer", "mask"});
    MaskChoice mask;
    const SceneNode layer = node.member("layer");
    if (layer.json().is_string())
        mask.layer = layer.text();
    else if (layer.json().is_number())
        mask.layer = layer.number();
    else
        layer.fail("expected a layer's name or index");
    const SceneNode number = node.member("mask");
    mask.number = number.integer(1, std::numeric_limits<int>::max());
    mask.layerPath = layer.path();
    mask.numberPath = number.path();
    return mask;
}

// Only a mask parameter takes an object, so what keeps one from naming a mask is told there.
MaskChoice parseObject(const SceneNode& node) {
    // Catches the error instead of letting it escape, so a malformed object still becomes a
    // Literal. A non-mask parameter then refuses it for the kind of value it expects, rather than
    // with a mask message.
    try {
        return parseMaskChoice(node);
    } catch (const SceneError& e) {
        MaskChoice unnamed;
        unnamed.fault = e;
        return unnamed;
    }
}

// Only arrays of 2 to 4 numbers are accepted here; arrays of 0, 1 or more than 4 elements fail.
// Parameter keyframe lists never reach this function, because parseParam tests isKeyframeList
// first.
Literal parseLiteral(const SceneNode& node) {
    const auto& json = node.json();
    if (json.is_boolean()) return node.boolean();
    if (json.is_string()) return node.text();
    if (json.is_number()) return node.number();
    if (json.is_object()) return parseObject(node);
    if (json.is_array() && json.size() >= 2 && json.size() <= 4) {
        std::vector<double> numbers;
        for (const auto& element : node.elements()) numbers.push_back(element.number());
        return numbers;
    }
    node.fail("expected a number, true/false, a text, a list of 2 to 4 numbers, a mask or a list of keyframes");
}

// Times must lie within ±kMaxSeconds. The "interp" member is optional: it is linear unless it says
// "hold", and any other text fails.
Keyframe parseKeyframe(const SceneNode& node) {
    node.allowOnly({"t", "v", "interp"});
    Keyframe key;
    key.time = node.member("t").number(-kMaxSeconds, kMaxSeconds);
    const SceneNode value = node.member("v");
    key.value = parseLiteral(value);
    key.path = value.path();
    if (auto interp = node.optionalMember("interp")) {
        const std::string mode = interp->text();
        if (mode == "hold")
            key.interpolation = Interpolation::Hold;
        else if (mode != "linear")
            interp->fail("expected \"linear\" or \"hold\"");
    }
    return key;
}

// At most 4 digits, so std::stoi cannot overflow. "0012" is read as index 12, while "12345" is
// treated as a name. Index 0 passes this test and is refused later, when the parameter is looked
// up.
bool isIndex(const std::string& key) {
    return !key.empty() && key.size() <= 4 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A solid colour that changes: [{"t": seconds, "v": colour, "interp": ...}, ...].
void parseColorKeys(const SceneNode& node, LayerSpec& layer) {
    // Each element is first read as a general keyframe, which checks its members, and then its "v"
    // is read again as a colour.
    for (const auto& element : node.elements()) {
        const Keyframe key = parseKeyframe(element);
        layer.solidKeys.push_back({key.time, parseColor(element.member("v")), key.interpolation});
        // end()[-2] is the previous key. Times must strictly increase, so two keys at t 0 fail.
        if (layer.solidKeys.size() > 1 && !(layer.solidKeys.back().time > layer.solidKeys.end()[-2].time))
            element.member("t").fail("keyframe times must increase");
    }
    // The first key's colour also serves as the solid's colour before its keyframes are applied.
    layer.solid = layer.solidKeys.front().color;
}

ParamSetting parseParam(const std::string& key, const SceneNode& node) {
    ParamSetting param;
    param.path = node.path();
    if (isIndex(key))
        param.index = std::stoi(key);
    else
        param.name = key;
    // Any value other than a keyframe list becomes a constant.
    if (!isKeyframeList(node.json())) {
        param.constant = parseLiteral(node);
        return param;
    }
    for (const auto& element : node.elements()) {
        param.keyframes.push_back(parseKeyframe(element));
        if (param.keyframes.size() > 1 && !(param.keyframes.back().time > param.keyframes.end()[-2].time))
            element.member("t").fail("keyframe times must increase");
    }
    return param;
}

EffectSpec parseEffect(const SceneNode& node) {
    node.allowOnly({"matchName", "params"});
    EffectSpec effect;
    effect.path = node.path();
    effect.matchName = node.member("matchName").text();
    if (auto params = node.optionalMember("params"))
        params->forEachMember(true, [&](const std::string& key, const SceneNode& value) {
            effect.params.push_back(parseParam(key, value));
        });
    return effect;
}

void parseSource(const SceneNode& node, LayerSpec& layer) {
    node.allowOnly({"solid", "image"});
    auto solid = node.optionalMember("solid");
    auto image = node.optionalMember("image");
    // Giving both members, or neither, fails.
    if (solid.has_value() == image.has_value()) node.fail("expected exactly one of \"solid\" and \"image\"");
    if (solid && isKeyframeList(solid->json()))
        parseColorKeys(*solid, layer);
    else if (solid)
        layer.solid = parseColor(*solid);
    else if ((layer.imagePath = image->text()).empty())
        image->fail("expected a file name");
    else if (layer.imagePath.find('\0') != std::string::npos)
        image->fail("a file name cannot hold a zero character");  // the system would read it as the name's end
}

LayerSpec parseLayer(const SceneNode& node) {
    node.allowOnly({"name", "source", "camera", "light", "null", "parent", "inPoint", "duration", "threeD",
                    "motionBlur", "transform", "effects", "masks", "text"});
    LayerSpec layer;
    layer.path = node.path();
    if (auto name = node.optionalMember("name")) layer.name = name->text();
    auto camera = node.optionalMember("camera");
    auto light = node.optionalMember("light");
    // A null counts as this layer's kind only when parseNull returns true.
    if (auto null = node.optionalMember("null")) layer.null = parseNull(node, *null);
    // A "parent" member is not read here: it may name a layer that comes later, so parseScene
    // reads it afterwards.
    const int kinds = int(node.optionalMember("source").has_value()) + int(camera.has_value()) +
                      int(light.has_value()) + int(layer.null);
    if (kinds != 1) node.fail("expected exactly one of \"source\", \"camera\", \"light\" and \"null\"");
    if (camera) {
        layer.view = parseCamera(*camera);
    } else if (light) {
        layer.view = parseLight(*light);
    } else if (!layer.null) {
        parseSource(node.member("source"), layer);
    }
    parseLayerSwitches(node, layer);
    if (auto in = node.optionalMember("inPoint")) layer.inPoint = in->number(-kMaxSeconds, kMaxSeconds);
    if (auto duration = node.optionalMember("duration")) {
        layer.duration = duration->number(0, kMaxSeconds);
        // The range check lets 0 through, so this line is what refuses a zero duration.
        if (*layer.duration <= 0) duration->fail("expected a duration above 0");
    }
    if (auto effects = node.optionalMember("effects"))
        for (const auto& effect : effects->elements()) layer.effects.push_back(parseEffect(effect));
    if (auto masks = node.optionalMember("masks"))
        for (const auto& mask : masks->elements()) layer.masks.push_back(parseMask(mask));
    if (auto text = node.optionalMember("text")) layer.text = parseText(*text);
    return layer;
}

// A whole number of frames per second, or [num, den] for rates like 30000/1001.
void parseFrameRate(const SceneNode& node, CompositionSpec& comp) {
    if (!node.json().is_array()) {
        comp.frameRateNum = node.integer(1, 1000);
        return;
    }
    const auto parts = node.elements();
    if (parts.size() != 2) node.fail("expected frames per second or [num, den]");
    comp.frameRateNum = parts[0].integer(1, 1'000'000);
    comp.frameRateDen = parts[1].integer(1, 1'000'000);
    // The product is at most 1000 × 1,000,000, which is 1e9, so it fits even in a 32-bit long.
    if (comp.frameRateNum > 1000 * comp.frameRateDen) node.fail("expected at most 1000 frames per second");
}

CompositionSpec parseComposition(const SceneNode& node) {
    node.allowOnly({"width", "height", "frameRate", "duration", "background", "shutterAngle", "shutterPhase",
                    "motionBlur"});
    CompositionSpec comp;
    comp.width = static_cast<int>(node.member("width").integer(1, kMaxCompositionSide));
    comp.height = static_cast<int>(node.member("height").integer(1, kMaxCompositionSide));
    // The area is computed in 64 bits before it is compared with kMaxImagePixels.
    if (int64_t{comp.width} * comp.height > kMaxImagePixels)
        node.fail("composition of " + std::to_string(comp.width) + "x" + std::to_string(comp.height) +
                  " pixels is too large");
    parseFrameRate(node.member("frameRate"), comp);
    const SceneNode duration = node.member("duration");
    comp.duration = duration.number(0, kMaxSeconds);
    // The range check lets 0 through; this line refuses it.
    if (comp.duration <= 0) duration.fail("expected a duration above 0");
    if (auto background = node.optionalMember("background")) comp.background = parseColor(*background);
    if (auto angle = node.optionalMember("shutterAngle")) comp.shutterAngle = angle->number(0, 720);
    if (auto phase = node.optionalMember("shutterPhase")) comp.shutterPhase = phase->number(-360, 360);
    if (auto blur = node.optionalMember("motionBlur")) comp.motionBlur = blur->boolean();
    return comp;
}

// A name picks the first layer that has it, since names may be shared. A number must be an index
// from 0 to count − 1.
int parseLayerChoice(const SceneNode& node, const std::vector<LayerSpec>& layers) {
    const long count = static_cast<long>(layers.size());
    if (!node.json().is_string()) return static_cast<int>(node.integer(0, count - 1));
    const std::string name = node.text();
    for (long i = 0; i < count; ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    node.fail("no layer is named " + Sim::quotedText(name));
}

// One divisor for both axes, or [x, y].
Downsample parseDownsample(const SceneNode& node) {
    if (!node.json().is_array()) {
        const int both = static_cast<int>(node.integer(1, kMaxDownsample));
        return {both, both};
    }
    const auto axes = node.elements();
    if (axes.size() != 2) node.fail("expected a divisor or [x, y]");
    return {static_cast<int>(axes[0].integer(1, kMaxDownsample)), static_cast<int>(axes[1].integer(1, kMaxDownsample))};
}

// The time bound is the composition's duration, which parseScene has already read by the time this
// runs.
RenderSpec parseRender(const SceneNode& node, const Scene& scene) {
    node.allowOnly({"layer", "time", "frames", "bpc", "downsample"});
    RenderSpec render;
    if (auto layer = node.optionalMember("layer")) render.layer = parseLayerChoice(*layer, scene.layers);
    auto time = node.optionalMember("time");
    auto frames = node.optionalMember("frames");
    // When neither member is given, `when` keeps its default of time 0.0.
    if (time && frames) node.fail("expected either \"time\" or \"frames\", not both");
    if (time) render.when = time->number(0, scene.composition.duration);
    if (frames) {
        const auto ends = frames->elements();
        if (ends.size() != 2) frames->fail("expected [first, last]");
        const FrameRange range{ends[0].integer(0, kMaxFrame), ends[1].integer(0, kMaxFrame)};
        // A range whose first and last frames are equal is allowed; it is a single frame.
        if (range.last < range.first) ends[1].fail("the last frame comes before the first");
        render.when = range;
    }
    if (auto bpc = node.optionalMember("bpc")) {
        // The integer range check lets 9 to 31 through, and the next line narrows the value to 8,
        // 16 or 32.
        render.bitsPerChannel = static_cast<int>(bpc->integer(8, 32));
        if (render.bitsPerChannel != 8 && render.bitsPerChannel != 16 && render.bitsPerChannel != 32)
            bpc->fail("expected 8, 16 or 32");
    }
    if (auto downsample = node.optionalMember("downsample")) render.downsample = parseDownsample(*downsample);
    return render;
}

// A layer in messages: its index, and its name when it has one (names may be empty or shared).
std::string layerLabel(const std::vector<LayerSpec>& layers, int index) {
    const std::string& name = layers[index].name;
    // Gives the index followed by the quoted name, or the index alone when the name is empty.
    return std::to_string(index) + (name.empty() ? "" : " " + Sim::quotedText(name));
}

// The layers around the parent cycle that starts and ends at layer `first`, if there is one.
std::optional<std::string> parentCycleFrom(const std::vector<LayerSpec>& layers, int first) {
    std::string names = layerLabel(layers, first);
    std::optional<int> at = layers[first].parent;
    // A chain with no cycle through `first` ends or repeats within as many hops as there are layers.
    for (size_t hops = 0; at && hops < layers.size(); ++hops, at = layers[*at].parent) {
        names += " -> " + layerLabel(layers, *at);
        if (*at == first) return names;
    }
    return std::nullopt;
}

// Why the file cannot be read, in the system's words; empty when it can. openError is
// errno of a failed open, else 0.
std::string unreadable(const std::string& path, int openError) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The specific cases (missing, directory, not a regular file) are tested before the generic
    // status error, so the message names the actual problem.
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return std::make_error_code(std::errc::no_such_file_or_directory).message();
    if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory).message();
    if (error) return error.message();
    if (!fs::is_regular_file(status)) return "not a regular file";
    // A regular file that failed to open reports the errno of that failed open.
    return openError ? std::generic_category().message(openError) : std::string();
}

}  // namespace

Scene parseScene(const std::string& text) {
    const nlohmann::json json = parseJson(text);
    const SceneNode root(json, "/");
    root.allowOnly({"composition", "layers", "render"});
    Scene scene;
    scene.composition = parseComposition(root.member("composition"));
    const SceneNode layers = root.member("layers");
    for (const auto& layer : layers.elements()) scene.layers.push_back(parseLayer(layer));
    if (scene.layers.empty()) layers.fail("expected at least one layer");
    // Parents are named after every layer is known.
    const auto nodes = layers.elements();
    // This second pass exists so that a parent can refer to a later layer by index or by name. A
    // layer naming itself is caught here, before the cycle search.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (auto parent = nodes[i].optionalMember("parent")) {
            scene.layers[i].parent = parseLayerChoice(*parent, scene.layers);
            if (*scene.layers[i].parent == int(i)) parent->fail("a layer cannot be its own parent");
        }
    }
    // Every layer is tried as a starting point, so the reported cycle begins at the
    // lowest-numbered layer on it.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (const auto cycle = parentCycleFrom(scene.layers, int(i))) {
            nodes[i].member("parent").fail("the parents form a cycle: " + *cycle);
        }
    }
    if (auto render = root.optionalMember("render")) scene.render = parseRender(*render, scene);
    return scene;
}

Scene loadScene(const std::string& path) {
    // errno is cleared first so that a value left over from earlier is not reported. EIO stands in
    // when a failed open sets no errno.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    const int openError = file ? 0 : (errno ? errno : EIO);
    // This runs even when the open succeeded, so a directory or other non-regular path is refused
    // even when opening it raised no error.
    if (const std::string why = unreadable(path, openError); !why.empty())
        throw SceneError("", "cannot read the file: " + why);
    std::stringstream text;
    text << file.rdbuf();
    Scene scene = parseScene(text.str());
    // The folder is made absolute from the current directory. An image path that is already
    // absolute replaces the folder when the two are joined.
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    for (auto& layer : scene.layers)
        if (!layer.imagePath.empty()) layer.imagePath = (folder / layer.imagePath).lexically_normal().string();
    return scene;
}

}  // namespace Render
