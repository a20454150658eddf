/*
 * Builds a simulated host project from a parsed Scene. It adds one composition and then each layer
 * in scene order, with the layer's times, switches, masks and text outlines. Parents are linked
 * after that, and effects and their parameter values are applied last. Effects wait until every
 * layer and mask exists, so that parameter values naming layers or masks can be resolved through
 * valueLayers to host mask identifiers. An image file is read once and shared by every layer that
 * shows it. The user's stop is checked while images are read and before each effect is applied.
 */
#include "scene_build.h"

#include <map>
#include <memory>
#include <set>

#include "aegp_comp_suite.h"
#include "nearest_names.h"
#include "param_value.h"
#include "render/image/png_io.h"
#include "scene_error.h"
#include "scene_streams.h"
#include "scene_transform.h"
#include "scene_view_layers.h"
#include "sim/host.h"
#include "sim/shown_text.h"
#include "text_value.h"

namespace Render {
namespace {

// Reorders the scene's r, g, b, a into the simulator's alpha-first colour.
Sim::Color toSimColor(const Rgba& c) { return {c[3], c[0], c[1], c[2]}; }

// The worlds of the images read so far, by path: a file that several layers show is read and converted once.
using ImagesRead = std::map<std::string, std::shared_ptr<const Sim::World>>;

std::shared_ptr<const Sim::World> imageWorld(const LayerSpec& spec, Sim::BitDepth depth,
                                             const Sim::World::StopCheck& stopped, ImagesRead& images) {
    // operator[] inserts an empty entry the first time a path is seen. That entry is filled on
    // success, and std::map references stay valid as the map grows.
    std::shared_ptr<const Sim::World>& image = images[spec.imagePath];
    if (image) return image;
    try {
        image = std::make_shared<const Sim::World>(imageToWorld(readPng(spec.imagePath, stopped), depth, stopped));
    } catch (const PngError& e) {
        throw SceneError(spec.path + "/source/image", std::string("cannot read the image: ") + e.what());
    }
    return image;
}

Sim::Layer& addLayer(Sim::Composition& comp, const LayerSpec& spec, Sim::BitDepth depth,
                     const Sim::World::StopCheck& stopped, ImagesRead& images) {
    // The checks run in order: view layer, null, keyframed solid, plain solid, and otherwise an
    // image.
    if (spec.view) return addViewLayer(comp, spec.name, *spec.view);
    if (spec.null) return comp.addSolidLayer(spec.name, {0, 0, 0, 0});  // sized as the composition
    if (spec.solid && !spec.solidKeys.empty()) {
        Sim::Layer& layer = comp.addSolidLayer(spec.name, toSimColor(*spec.solid));
        std::vector<Sim::Keyframe> keys;
        for (const ColorKey& key : spec.solidKeys) {
            const Sim::Color c = toSimColor(key.color);
            const auto interpolation =
                key.interpolation == Interpolation::Hold ? Sim::Interpolation::Hold : Sim::Interpolation::Linear;
            // Each key stores its channels alpha first, in the same order as the static colour.
            keys.push_back({key.time, {c.alpha, c.red, c.green, c.blue}, interpolation});
        }
        layer.setSolidKeyframes(std::move(keys));
        return layer;
    }
    if (spec.solid) return comp.addSolidLayer(spec.name, toSimColor(*spec.solid));
    return comp.addImageLayer(spec.name, imageWorld(spec, depth, stopped, images));
}

// A topic's start and end take no value: their names name no parameter.
bool isTopic(const PF_ParamDef& def) {
    return def.param_type == PF_Param_GROUP_START || def.param_type == PF_Param_GROUP_END;
}

// How a refusal suggests a parameter: by its name, as a scene gives it, or by the indices a scene must give instead
// when several parameters share the name: "36" or "96" (Stretch).
std::string suggestion(const std::string& name, const std::vector<int>& indices) {
    if (indices.size() == 1) return Sim::quotedText(name);
    std::string shown;
    for (int index : indices) shown += (shown.empty() ? "\"" : " or \"") + std::to_string(index) + "\"";
    return shown + " (" + Sim::escapedText(name) + ")";
}

// The parameters a scene may name, each name once, nearest to `given` first.
std::string parametersNear(const Sim::EffectInstance& effect, const std::string& given) {
    std::vector<std::string> names;
    std::map<std::string, std::vector<int>> indices;
    for (size_t i = 1; i < effect.params().size(); ++i) {
        const PF_ParamDef& def = effect.params()[i].def;
        if (isTopic(def) || !def.name[0]) continue;
        std::vector<int>& sharing = indices[def.name];
        if (sharing.empty()) names.emplace_back(def.name);
        sharing.push_back(int(i));
    }
    std::string list;
    for (const std::string& name : nearestFirst(given, std::move(names)))
        list += (list.empty() ? "" : ", ") + suggestion(name, indices[name]);
    return list;
}

// An index from 1 to size − 1 is returned as it is, without the topic check that name lookup
// applies. A name must match exactly.
int findParam(const Sim::EffectInstance& effect, const ParamSetting& setting) {
    const auto& params = effect.params();
    if (setting.index) {
        if (*setting.index < 1 || *setting.index >= int(params.size()))
            throw SceneError(setting.path,
                             effect.matchName() + " has parameters 1 to " + std::to_string(params.size() - 1));
        return *setting.index;
    }
    std::vector<int> matches;
    for (size_t i = 1; i < params.size(); ++i)
        if (!isTopic(params[i].def) && setting.name == params[i].def.name) matches.push_back(int(i));
    if (matches.empty())
        throw SceneError(setting.path, "unknown parameter of " + effect.matchName() +
                                           "; its parameters, nearest first: " +
                                           parametersNear(effect, setting.name));
    if (matches.size() > 1) {
        std::string indices;
        for (int i : matches) indices += (indices.empty() ? "" : ", ") + std::to_string(i);
        throw SceneError(setting.path, "several parameters have this name (" + indices + "): use an index");
    }
    return matches.front();
}

void setParam(Sim::Layer& layer, Sim::EffectInstance& effect, const ParamSetting& setting,
              const std::vector<ValueLayer>& layers, Sim::Driver& driver, std::set<int>& alreadySet) {
    const int index = findParam(effect, setting);
    // Catches the same parameter being set twice, for example once by name and once by index.
    if (!alreadySet.insert(index).second)
        throw SceneError(setting.path, "parameter " + std::to_string(index) + " is set twice");
    Sim::Param& param = effect.param(index);
    // Arbitrary-data parameters take only a constant text; keyframes are refused here.
    if (param.def.param_type == PF_Param_ARBITRARY_DATA) {
        const auto* text = setting.constant ? std::get_if<std::string>(&*setting.constant) : nullptr;
        if (!text) throw SceneError(setting.path, "expected a text");
        setTextParam(driver.host(), layer, effect, index, *text, setting.path);
        return;
    }
    if (setting.constant) {
        param.value.setConstant(toParamValue(*setting.constant, param, layers, setting.path));
        return;
    }
    // Each keyframe value is converted and checked against the parameter, with its own path,
    // before the keyframes are stored.
    if (!param.canVaryOverTime()) throw SceneError(setting.path, "this parameter cannot vary over time");
    std::vector<Sim::Keyframe> keyframes;
    for (const Keyframe& key : setting.keyframes)
        keyframes.push_back(
            {key.time, toParamValue(key.value, param, layers, key.path), toSimInterpolation(key.interpolation)});
    param.value.setKeyframes(std::move(keyframes));
}

void applyEffect(Sim::Layer& layer, const EffectSpec& spec, const std::vector<ValueLayer>& layers,
                 const EffectLookup& lookup, Sim::Driver& driver) {
    const Sim::EffectType* type = lookup(spec.matchName);
    if (!type)
        throw SceneError(spec.path + "/matchName",
                         "no effect " + Sim::quotedText(spec.matchName) + " in the plug-in file");
    Sim::EffectInstance* effect = nullptr;
    if (const PF_Err err = driver.applyEffect(layer, *type, &effect); err != PF_Err_NONE || !effect)
        throw SceneError(spec.path,
                         "parameter setup of " + spec.matchName + " failed with error " + std::to_string(err));
    // This set is created per effect instance, so the same parameter may be set in two different
    // effects.
    std::set<int> alreadySet;
    for (const ParamSetting& setting : spec.params) setParam(layer, *effect, setting, layers, driver, alreadySet);
}

Sim::BezierPath toSimPath(const PathSpec& spec, bool closed) {
    Sim::BezierPath path;
    path.closed = closed;
    for (const PathVertexSpec& v : spec)
        path.vertices.push_back({v.point[0], v.point[1], v.in[0], v.in[1], v.out[0], v.out[1]});
    return path;
}

// Masks in scene order; a text layer's glyph outlines in glyph order, one list.
void addPaths(Sim::Layer& layer, const LayerSpec& spec) {
    for (const MaskSpec& mask : spec.masks) {
        std::vector<Sim::MaskKeyframe> keys;
        for (const MaskKeySpec& key : mask.keys) keys.push_back({key.time, toSimPath(key.vertices, mask.closed)});
        Sim::addMask(layer, std::move(keys));
    }
    if (!spec.text) return;
    // Marks the layer as a text layer. Every glyph outline is closed and added in glyph order.
    layer.objectType = AEGP_ObjectType_TEXT;
    for (const auto& glyph : spec.text->glyphs)
        for (const PathSpec& outline : glyph) layer.textOutlines.push_back(toSimPath(outline, true));
}

// The layers by their scene names, with the identifiers the host gave their masks.
std::vector<ValueLayer> valueLayers(const Scene& scene, const std::vector<Sim::Layer*>& layers) {
    std::vector<ValueLayer> named;
    // Position i here matches scene layer i because buildProject adds layers in scene order. Mask
    // identifiers are read after addPaths has created the masks.
    for (size_t i = 0; i < layers.size(); ++i) {
        named.push_back({scene.layers[i].name, {}});
        for (const Sim::Mask& mask : layers[i]->masks) named.back().maskIds.push_back(mask.id);
    }
    return named;
}

}  // namespace

std::vector<Sim::Layer*> buildProject(const Scene& scene, Sim::BitDepth depth, const EffectLookup& lookup,
                                      Sim::Driver& driver, Sim::Project& project) {
    const CompositionSpec& spec = scene.composition;
    // Times come from the scene, and the rate is num/den; for example, 30000/1001 is about 29.97
    // frames per second.
    Sim::Composition& comp = project.addComposition(spec.width, spec.height, A_long(spec.frameRateNum),
                                                    A_long(spec.frameRateDen), spec.duration);
    comp.shutterAngle = spec.shutterAngle;
    comp.shutterPhase = spec.shutterPhase;
    if (spec.motionBlur) comp.flags |= AEGP_CompFlag_ENABLE_MOTION_BLUR;
    // A large image takes a good part of a second to read, and thousands of effects as long to set up: the user's
    // stop is heard while they are.
    const Sim::World::StopCheck stopped = driver.host().userStop();
    ImagesRead images;
    std::vector<Sim::Layer*> layers;
    for (const LayerSpec& layerSpec : scene.layers) {
        Sim::Layer& layer = addLayer(comp, layerSpec, depth, stopped, images);
        layer.inPoint = layerSpec.inPoint;
        if (layerSpec.duration) layer.duration = *layerSpec.duration;
        applyLayerSwitches(layer, layerSpec);
        addPaths(layer, layerSpec);
        layers.push_back(&layer);
    }
    // Parents are linked only after every layer exists, since a parent may come later in the list.
    for (size_t i = 0; i < layers.size(); ++i)
        if (scene.layers[i].parent) layers[i]->parent = layers[*scene.layers[i].parent];
    // Built after every layer's masks exist, so a parameter value can name any layer's mask.
    const std::vector<ValueLayer> named = valueLayers(scene, layers);
    for (size_t i = 0; i < layers.size(); ++i)
        for (const EffectSpec& effect : scene.layers[i].effects) {
            // The stop is checked before each effect and ends setup by throwing SetupStopped.
            if (stopped()) throw SetupStopped();
            applyEffect(*layers[i], effect, named, lookup, driver);
        }
    return layers;
}

// Each axis becomes a fraction with numerator 1; a divisor of 4 renders at 1/4 of the full size
// along that axis.
Sim::Downsample hostDownsample(const Downsample& divisors) {
    return {{1, A_u_long(divisors.x)}, {1, A_u_long(divisors.y)}};
}

}  // namespace Render
