// The scene file, parsed into plain values before any project is built from it.
// The format is described in README.md, section "Scene format".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "scene_error.h"
#include "scene_paths.h"

namespace Render {

// A mask named by its layer (a name or an index in "layers") and its number from 1 in
// the layer's mask order: {"layer": ..., "mask": N}. Both are checked once every layer
// is known. Any JSON object is read as one; only a mask parameter takes it.
struct MaskChoice {
    std::variant<double, std::string> layer;
    long number = 1;
    std::string layerPath, numberPath;  // for messages
    // Why the object names no mask, when it does not; told only if a mask parameter takes
    // it, since any other parameter refuses it for what that parameter takes.
    std::optional<SceneError> fault;

    bool operator==(const MaskChoice& other) const { return layer == other.layer && number == other.number; }
};

// A parameter value as written: its meaning (slider, point, popup item...) is only
// known once the effect has declared its parameters.
using Literal = std::variant<double, bool, std::string, std::vector<double>, MaskChoice>;

enum class Interpolation { Linear, Hold };

struct Keyframe {
    double time = 0;  // seconds
    Literal value;
    Interpolation interpolation = Interpolation::Linear;
    std::string path;  // of the value, for messages
};

struct ParamSetting {
    std::optional<int> index;  // set when the key is a number
    std::string name;          // otherwise
    std::optional<Literal> constant;
    std::vector<Keyframe> keyframes;  // when not constant: at least one, times increasing
    std::string path;
};

struct EffectSpec {
    std::string matchName;
    std::vector<ParamSetting> params;
    std::string path;
};

using Rgba = std::array<double, 4>;  // red, green, blue, alpha in 0..1

struct StreamKey {
    double time = 0;  // layer seconds
    std::vector<double> value;
    Interpolation interpolation = Interpolation::Linear;
};

// A layer property stream the scene sets, in the host's units and components (a light's
// colour alpha first); what a scene leaves out keeps the host's default.
struct StreamSetting {
    long stream = 0;               // AEGP_LayerStream
    std::vector<double> constant;  // when there are no keys
    std::vector<StreamKey> keys;   // times increasing
};

// A camera or light layer's settings.
struct ViewLayerSpec {
    bool light = false;  // else a camera
    long type = 0;       // AEGP_CameraType or AEGP_LightType
    bool aimed = false;  // a point of interest is given: the layer looks at it
    std::vector<StreamSetting> streams;
};

struct ColorKey {
    double time = 0;  // layer seconds
    Rgba color{};
    Interpolation interpolation = Interpolation::Linear;
};

struct LayerSpec {
    std::string name;
    std::optional<Rgba> solid;  // a solid of the composition's size (its first colour when keyframed), or
    std::vector<ColorKey> solidKeys;  // a keyframed solid colour, times increasing
    std::string imagePath;      // a PNG file, relative paths taken from the scene's folder, or
    std::optional<ViewLayerSpec> view;  // a camera or light layer, or
    bool null = false;                  // a null layer: no pixels, a transform for its children
    bool threeD = false;
    bool motionBlur = false;            // the layer's motion-blur switch
    std::vector<StreamSetting> transform;  // of a layer that is no camera or light
    std::optional<int> parent;          // index into the layers
    double inPoint = 0;
    std::optional<double> duration;  // endless when absent
    std::vector<EffectSpec> effects;
    std::vector<MaskSpec> masks;  // in mask order
    std::optional<TextSpec> text;  // set for a text layer
    std::string path;
};

struct CompositionSpec {
    int width = 0;
    int height = 0;
    long frameRateNum = 30;  // frames per second: num / den
    long frameRateDen = 1;
    double duration = 0;
    Rgba background = {0, 0, 0, 0};
    double shutterAngle = 180;  // degrees
    double shutterPhase = -90;  // degrees
    bool motionBlur = false;    // the composition's motion-blur switch
};

struct FrameRange {
    long first = 0;
    long last = 0;
};

// Rendering at a reduced resolution: each axis at 1 / its divisor of the full size.
struct Downsample {
    int x = 1;
    int y = 1;
};
inline constexpr int kMaxDownsample = 16;

struct RenderSpec {
    int layer = 0;                                // index into the layers
    std::variant<double, FrameRange> when = 0.0;  // a time in seconds or a frame range
    int bitsPerChannel = 8;
    Downsample downsample;
};

struct Scene {
    CompositionSpec composition;
    std::vector<LayerSpec> layers;
    RenderSpec render;
};

inline constexpr int kMaxCompositionSide = 30000;
inline constexpr long kMaxFrame = 10'000'000;
inline constexpr double kMaxSeconds = 24 * 3600;  // bound of every time and duration

// Throws SceneError naming the place of the first fault; "/" for a file that is no JSON.
Scene parseScene(const std::string& text);
Scene loadScene(const std::string& path);  // also makes image paths absolute

}  // namespace Render
