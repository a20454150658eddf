// Layer property streams of scene files: a value in the host's units, constant or a keyframe
// list [{"t": seconds of layer time, "v": value, "interp": "linear" | "hold"}], and the
// streams they set in the simulated host.
#pragma once

#include <functional>
#include <vector>

#include "scene.h"
#include "scene_node.h"
#include "sim/project.h"

namespace Render {

// Reads one value (a constant or a keyframe's "v") as the stream's components.
using StreamValueReader = std::function<std::vector<double>(const SceneNode&)>;

// Keyframe times must increase, and each keyframe's value must have the form of the first's.
StreamSetting parseStream(const SceneNode& node, long stream, const StreamValueReader& readValue);

// For a setting that no host lets vary over time: a constant only.
StreamSetting parseConstantStream(const SceneNode& node, long stream, const StreamValueReader& readValue);

// A setting of n components as n one-component streams, the k-th on streams[k].
std::vector<StreamSetting> splitComponents(const StreamSetting& setting, const std::vector<long>& streams);

// [a, b] or [a, b, c] numbers, each finite; with two, the third is `third`.
std::vector<double> readTriple(const SceneNode& node, bool allowTwo, double third, const char* shape);

// A keyframe list rather than a constant: an array of objects.
bool isKeyframeList(const nlohmann::json& json);

Sim::Interpolation toSimInterpolation(Interpolation interpolation);

// "linear" or "hold".
Interpolation parseInterpolation(const SceneNode& node);

void setStreams(Sim::Layer& layer, const std::vector<StreamSetting>& streams);

}  // namespace Render
