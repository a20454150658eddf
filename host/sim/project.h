// The project: compositions, their layers (solid colour or image source) and the
// effects applied to them, with every parameter exactly as the effect added it
// (duplicate identifiers allowed; addressed by index). Values are doubles end to
// end, constant or keyframed (linear, hold), one double per component:
//   layer          1: 0 none, -1 the effect's own layer, n the composition's layer n (1-based)
//   slider, popup (1-based item), path (identifier): 1, delivered rounded half
//       away from zero; checkbox: 1, delivered as value != 0
//   fixed slider, angle (degrees): 1; point: 2 (x, y pixels) -> delivered as 16.16
//       fixed point, floor(v * 65536 + 0.5), clamped to 32 bits, NaN as 0
//   colour         4: alpha, red, green, blue in 0..1 -> delivered as bytes,
//       clamp(floor(v * 255 + 0.5), 0, 255)
//   float slider   1, 3-D point 3: delivered as doubles
//   group start / end, button, no data, custom, arbitrary data: no value
// Keyframe times are layer times in seconds. A parameter flagged PF_ParamFlag_CANNOT_TIME_VARY
// takes no keyframes, as in a host: its value is constant (Param::canVaryOverTime).
//
// Every parameter, effect instance and layer property is also a stream of the AEGP
// suites (sim/project_services.h): StreamState keeps what those suites add to a
// value (expression, Effect Controls flags).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "sim/effect.h"
#include "sim/masks.h"
#include "sim/world.h"

namespace Sim {

enum class Interpolation { Linear, Hold };

struct Keyframe {
    double time;  // layer time, seconds
    std::vector<double> value;
    Interpolation interpolation = Interpolation::Linear;  // towards the next keyframe
};

// One parameter's value over time.
class ParamValue {
public:
    ParamValue() = default;
    explicit ParamValue(std::vector<double> constant) : constant_(std::move(constant)) {}

    void setConstant(std::vector<double> value);
    // Sorted by time; an empty list makes the value constant again.
    void setKeyframes(std::vector<Keyframe> keyframes);
    // Adds a keyframe, or replaces the one at the same time.
    void setKeyframe(double time, std::vector<double> value, Interpolation interpolation = Interpolation::Linear);

    bool animated() const { return !keyframes_.empty(); }
    const std::vector<Keyframe>& keyframes() const { return keyframes_; }
    // Before the first keyframe its value, after the last the last's; between two,
    // hold keeps the earlier value and linear blends per component (only when
    // interpolates; otherwise every keyframe holds).
    std::vector<double> at(double time, bool interpolates = true) const;

private:
    std::vector<double> constant_;
    std::vector<Keyframe> keyframes_;
};

// An expression is kept as text, never evaluated; dynamicFlags are the Dynamic
// Stream suite's flags (AEGP_DynStreamFlag_HIDDEN, ...).
struct StreamState {
    std::string expression;  // empty: none
    bool expressionEnabled = false;
    A_long dynamicFlags = 0;
};

struct Param {
    PF_ParamDef def;  // as added; its text pointers are null (texts below), ui_flags follow PF_UpdateParamUI
    std::string itemText;  // popup items ("a|b|c"), checkbox comment or button label
    ParamValue value;
    StreamState stream;

    int components() const;
    bool interpolates() const;  // numeric kinds without PF_ParamFlag_CANNOT_INTERP
    bool canVaryOverTime() const;  // without PF_ParamFlag_CANNOT_TIME_VARY
};

// The stored value as the first components of a definition's union, and back.
std::vector<double> valueOfDef(const PF_ParamDef& def);
// Writes value (at least components() doubles, missing ones 0) into def's value fields.
void deliverValue(const std::vector<double>& value, PF_ParamDef& def);

class Layer;

class EffectInstance {
public:
    explicit EffectInstance(const EffectType* type);  // with parameter 0, the input layer

    const EffectType* type() const { return type_; }
    std::string matchName() const;
    std::vector<Param>& params() { return params_; }
    const std::vector<Param>& params() const { return params_; }
    // std::out_of_range for a bad index.
    Param& param(int index);
    const Param& param(int index) const;
    // The first parameter with that name, -1 when none.
    int findParam(const std::string& name) const;
    // Appends a parameter exactly as an effect adds it; false for an unknown type.
    bool addParam(const PF_ParamDef& def);

    bool active = true;      // effect flag bit 0
    A_long otherFlags = 0;   // the remaining effect flag bits, as last set
    std::u16string name;     // as shown on the layer; the type's name when applied
    StreamState stream;      // of the effect's stream group
    PF_Handle sequenceData = nullptr;
    std::string optionsButtonName;  // as last set through "PF Effect UI Suite" 1

private:
    const EffectType* type_;
    std::vector<Param> params_;
};

// A layer property stream (AEGP_LayerStream_*): its components (1, 3 or 4, as the
// AEGP suites deliver it) and value.
struct LayerProperty {
    int components = 1;
    ParamValue value;
    StreamState stream;
};

class Composition;

class Layer {
public:
    // std::invalid_argument for a size no world can have (negative, or too many pixels).
    Layer(Composition& comp, std::string name, int width, int height);

    Composition& composition() const { return *comp_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Source: a solid colour, or an image world the caller filled (any depth).
    void setSolid(const Color& color);
    // A solid whose colour changes: keyframes of (alpha, red, green, blue) at layer seconds,
    // blended linearly unless a keyframe holds.
    void setSolidKeyframes(std::vector<Keyframe> keyframes);
    void setImage(std::shared_ptr<const World> image);
    const std::shared_ptr<const World>& image() const { return image_; }
    Color solid(double layerTime = 0.0) const;
    // The source at a depth and layer time (image converted, or the solid colour filled).
    World source(BitDepth depth, double layerTime = 0.0) const;
    // The same into a world of the layer's size (its depth chosen), as the host paints it into a world it keeps;
    // std::invalid_argument for another size. An image is converted (convertInto), a solid filled, in bands of
    // rows while `stopped` says no: false when the stop came first.
    bool paintSource(World& world, double layerTime = 0.0, const World::StopCheck& stopped = nullptr) const;

    double inPoint = 0.0;    // composition seconds
    double duration = 1e9;   // seconds
    bool visibleAt(double compTime) const { return compTime >= inPoint && compTime < inPoint + duration; }

    // Time stretch: composition seconds per layer second (2 plays at half speed, a
    // negative value backwards). Layer time 0 lies at the in point. std::invalid_argument
    // for 0 or a value that is not finite.
    void setStretch(double stretch);
    double stretch() const { return stretch_; }
    double layerTime(double compTime) const { return (compTime - inPoint) / stretch_; }
    double compTime(double layerTime) const { return inPoint + layerTime * stretch_; }

    // Effects in stack order; their addresses stay fixed.
    std::vector<std::unique_ptr<EffectInstance>>& effects() { return effects_; }
    const std::vector<std::unique_ptr<EffectInstance>>& effects() const { return effects_; }
    // Stack position of the effect, -1 when it is not (or no longer) on this layer. Stream reads ask it on every
    // read: an effect's place is kept from the last time it was found, checked against the list before it is used.
    int indexOf(const EffectInstance* effect) const;

    // The property stream, made with the host's default value on first use; null for
    // a number that names no property.
    LayerProperty* property(A_long which);

    A_u_long id = 0;           // the AEGP layer identifier, unique in the composition
    A_long objectType = 0;     // AEGP_ObjectType_AV
    bool hasSourceItem = true;  // false: like a null or shape layer, sized as its composition
    StreamState stream;        // of the layer's stream group
    std::vector<Mask> masks;   // in the layer's mask order (sim/masks.h)
    // A text layer's glyph outlines (closed paths, layer pixels), the same at every time.
    std::vector<BezierPath> textOutlines;
    // Parenting, switches and the camera and light settings (sim/camera_lights.h).
    Layer* parent = nullptr;
    A_long flags = 0;                 // AEGP_LayerFlags: 3D, auto-orient, point of interest
    A_long lightType = -1;            // AEGP_LightType of a light layer
    A_long cameraType = 0;            // AEGP_CameraType of a camera layer
    A_long filmSizeUnits = 1;         // AEGP_FilmSizeUnits
    double filmSize = 36.0;

private:
    Composition* comp_;
    std::string name_;
    int width_, height_;
    double stretch_ = 1.0;
    ParamValue solid_{{0.0, 0.0, 0.0, 0.0}};  // alpha, red, green, blue
    std::shared_ptr<const World> image_;
    std::vector<std::unique_ptr<EffectInstance>> effects_;
    mutable std::mutex placesMutex_;
    mutable std::unordered_map<const EffectInstance*, std::size_t> places_;  // of indexOf, found in one pass
    std::map<A_long, LayerProperty> properties_;
};

class Composition {
public:
    // Frame rate fpsNum / fpsDen frames per second: time scale fpsNum, time step fpsDen.
    // std::invalid_argument for a negative size or a frame rate that is not positive.
    Composition(int width, int height, A_long fpsNum = 30, A_long fpsDen = 1, double duration = 10.0);

    int width = 0, height = 0;
    A_long fpsNum = 30, fpsDen = 1;
    double duration = 10.0;
    double currentTime = 0.0;  // the time indicator (AEGP_GetLayerCurrentTime), seconds
    A_long flags = 0;              // AEGP_CompFlags (motion blur enabled, ...)
    double shutterAngle = 180.0;   // degrees
    double shutterPhase = -90.0;   // degrees

    A_u_long timeScale() const { return static_cast<A_u_long>(fpsNum); }
    A_long timeStep() const { return fpsDen; }
    double frameTime(int frame) const { return double(frame) * fpsDen / fpsNum; }

    // Layers are numbered from 1 in this order; their addresses stay fixed.
    Layer& addSolidLayer(std::string name, const Color& color, int width = -1, int height = -1);  // -1: comp size
    Layer& addImageLayer(std::string name, std::shared_ptr<const World> image);
    // Layers without a source item, sized as the composition: an empty shape layer and
    // a light of the given AEGP_LightType.
    Layer& addShapeLayer(std::string name);
    Layer& addLightLayer(std::string name, A_long lightType);
    std::vector<std::unique_ptr<Layer>>& layers() { return layers_; }
    // 1-based; null when out of range.
    Layer* layer(int number) const;
    int numberOf(const Layer& layer) const;  // 1-based, 0 when not here
    // Takes the layer out of the composition and destroys it (an undone creation).
    void removeLayer(const Layer& layer);
    // Null when no layer has the identifier (0 included).
    Layer* layerWithId(A_u_long id) const;

private:
    Layer& adopt(std::unique_ptr<Layer> layer);

    std::vector<std::unique_ptr<Layer>> layers_;
    A_u_long nextLayerId_ = 101;  // identifiers are not layer numbers
};

class Project {
public:
    Composition& addComposition(int width, int height, A_long fpsNum = 30, A_long fpsDen = 1, double duration = 10.0);
    std::vector<std::unique_ptr<Composition>>& compositions() { return comps_; }

private:
    std::vector<std::unique_ptr<Composition>> comps_;
};

}  // namespace Sim
