/*
 * Binds the Map's host parameters to the fields of p in init, and on each effect call reads them
 * at that time and fetches the chosen map layer's pixels at the matching layer time. effect then
 * builds one Call: the map's placement in sprite space, a sampler and one channel function for
 * each enabled property. Worker threads share that Call without writing to it. Each worker
 * projects every selected sprite's test point onto the map plane, samples a colour there, and
 * passes the colour to change, which applies the enabled properties in MapChannel order. init must
 * run before effect.
 */
#include "SpriteEffector/SpriteMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "Atom/ParameterUnits.h"
#include "OrvaneSampler.h"
#include "OrvaneTime.h"
#include "aegp_layer_suite.h"
#include "orvane/world/world.h"

namespace Common {

namespace {

using Units::percent;
using Units::percentFloat;
using Units::radians;
using ::SpriteMap::kAbsolute;
using ::SpriteMap::kRelative;
using Point = Orvane::Vector3<double>;

// Lower bound for the map's transformed edge lengths lx and ly, which are divisors in effect, so a
// map scaled to zero still yields finite coordinates.
constexpr double kMinEdge = 1e-6;
// Number of entries of sp.maps effect may index; any p.map outside 0..9 leaves the sprites
// untouched.
constexpr int kMapSlots = 10;


// The properties read through a channel, in the order they change a sprite.
namespace MapChannel {
// This order indexes the channelOn and channels arrays in effect and call.channels in change, so
// those three must list the same properties in the same order; kChannelCount (12) sizes them.
enum : int { kMoleculeId, kTime, kX, kY, kZ, kScale, kRotation, kOrientation, kOpacity, kHue, kLightness, kSaturation,
             kChannelCount };
}  // namespace MapChannel


// The factor of a property with a mode, floored at 0; 1 for a mode that is neither.
double modeFactor(const SpriteMap::Parameters::ValueWithModeAndOffset<double>& v, double c) {
    // Absolute: value x c + offset; e.g. value 2, c 0.5, offset -0.25 gives 0.75.
    if (v.mode == kAbsolute) return std::max(v.value * c + v.offset, 0.0);
    // Relative: 1 + c x value; e.g. c 0.5, value -4 gives -1, floored to 0.
    if (v.mode == kRelative) return std::max(1.0 + c * v.value, 0.0);
    return 1.0;
}

// Scaled down by numerator / denominator, in integers; no factor without a numerator.
int fullSize(int size, const PF_RationalScale& scale) {
    // A zero numerator returns the size unchanged instead of dividing by zero.
    if (scale.num == 0) return size;
    // Multiplies by den before dividing by num in 64 bits, so large sizes cannot overflow int
    // midway; e.g. width 960 at num 1, den 2 gives 1920, truncated toward zero.
    return int(std::int64_t(scale.den) * size / std::int64_t(scale.num));
}

}  // namespace

// What one effect call prepares for all its sprites.
struct SpriteMap::Call {
    Point origin, ax, ay, az;
    double lx, ly, halfDepth;
    SampleFunc sample;
    ChannelFunc channels[MapChannel::kChannelCount];
    A_FpLong (*fabs)(A_FpLong);
};

// Binds the four parameters from base on, in order: on, channel, value, offset (offset in
// percent). Returns the first error, and no later stream is added after it.
int SpriteMap::bindValueWithOffset(int base, Parameters::ValueWithOffset<double>& v) {
    int err = addStream(streams, base, v.on);
    if (!err) err = addStream(streams, base + 1, v.channel);
    if (!err) err = addStream(streams, base + 2, v.value);
    if (!err) err = addStream<double>(streams, base + 3, v.offset, percent);
    return err;
}

// Binds the five parameters from base on, in order: on, channel, mode, value, offset (value and
// offset in percent). Returns the first error.
int SpriteMap::bindValueWithModeAndOffset(int base, Parameters::ValueWithModeAndOffset<double>& v) {
    int err = addStream(streams, base, v.on);
    if (!err) err = addStream(streams, base + 1, v.channel);
    if (!err) err = addStream(streams, base + 2, v.mode);
    if (!err) err = addStream<double>(streams, base + 3, v.value, percent);
    if (!err) err = addStream<double>(streams, base + 4, v.offset, percent);
    return err;
}

// Each stream is added only while no earlier one has failed, so the first error is returned and
// the list stops there. Each group's members start one index past the group's own index.
int SpriteMap::init() {
    using namespace ::SpriteMap::Param;
    // Popups count from 1; fields count from 0, so popup 1 becomes map or molecule 0.
    const auto toIndex = [](int popup) { return popup - 1; };
    int err = addSelectionStreams(streams, p.selection);
    if (!err) err = addStream<int>(streams, kMap, p.map, toIndex);
    if (!err) err = addStream(streams, kFreezeFrame, p.freezeFrame);
    if (!err) err = addStream<double>(streams, kStretch, p.stretch, percent);
    if (!err) err = addStream(streams, kMapTimeOffset, p.mapTimeOffset);
    if (!err) err = addStream<double>(streams, kMapTime, p.mapTime, percent);
    if (!err) err = addStream(streams, kAnchorPoint, p.anchorPoint);
    if (!err) err = addStream(streams, kAnchorPointZ, p.anchorPointZ);
    if (!err) err = addStream(streams, kPosition, p.position);
    if (!err) err = addStream(streams, kPositionZ, p.positionZ);
    if (!err) err = addStream(streams, kUniformScaling, p.uniformScaling);
    if (!err) err = addStream<double>(streams, kScaleX, p.scale.x, percent);
    if (!err) err = addStream<double>(streams, kScaleY, p.scale.y, percent);
    if (!err) err = addStream<double>(streams, kScaleZ, p.scale.z, percent);
    if (!err) err = addStream<double>(streams, kRotationX, p.rotation.x, radians);
    if (!err) err = addStream<double>(streams, kRotationY, p.rotation.y, radians);
    if (!err) err = addStream<double>(streams, kRotationZ, p.rotation.z, radians);
    if (!err) err = addStream(streams, kDepth, p.depth);
    if (!err) err = addStream(streams, kInfiniteDepth, p.infiniteDepth);
    if (!err) err = addStream(streams, kWrap, p.wrap);
    if (!err) err = addStream(streams, kMoleculeIdGroup + 1, p.moleculeId.on);
    if (!err) err = addStream(streams, kMoleculeIdGroup + 2, p.moleculeId.channel);
    if (!err) err = addStream<int>(streams, kMoleculeIdGroup + 3, p.moleculeId.molecule, toIndex);
    if (!err) err = addStream<double>(streams, kMoleculeIdGroup + 4, p.moleculeId.threshold, percent);
    if (!err) err = bindValueWithOffset(kTimeGroup + 1, p.time);
    if (!err) err = bindValueWithOffset(kXGroup + 1, p.x);
    if (!err) err = bindValueWithOffset(kYGroup + 1, p.y);
    if (!err) err = bindValueWithOffset(kZGroup + 1, p.z);
    if (!err) err = bindValueWithModeAndOffset(kScaleGroup + 1, p.scaleProperty);
    // Scale group: +1 to +5 are bound by the helper above, +6 is the graphic-only switch.
    if (!err) err = addStream(streams, kScaleGroup + 6, p.scaleProperty.graphicScalingOnly);
    if (!err) err = addStream(streams, kRotationGroup + 1, p.rotationProperty.on);
    if (!err) err = addStream(streams, kRotationGroup + 2, p.rotationProperty.channel);
    if (!err) err = addStream<double>(streams, kRotationGroup + 3, p.rotationProperty.value, radians);
    if (!err) err = addStream(streams, kOrientationGroup + 1, p.orientation.on);
    if (!err) err = addStream(streams, kOrientationGroup + 2, p.orientation.channel);
    if (!err) err = addStream<double>(streams, kOrientationGroup + 3, p.orientation.angles.x, radians);
    if (!err) err = addStream<double>(streams, kOrientationGroup + 4, p.orientation.angles.y, radians);
    if (!err) err = addStream<double>(streams, kOrientationGroup + 5, p.orientation.angles.z, radians);
    if (!err) err = bindValueWithModeAndOffset(kOpacityGroup + 1, p.opacity);
    if (!err) err = addStream(streams, kColorGroup + 1, p.color.on);
    if (!err) err = addStream<float>(streams, kColorGroup + 2, p.color.opacity, percentFloat);
    if (!err) err = addStream(streams, kHueGroup + 1, p.hue.on);
    if (!err) err = addStream(streams, kHueGroup + 2, p.hue.channel);
    if (!err) err = addStream(streams, kHueGroup + 3, p.hue.value);
    if (!err) err = bindValueWithModeAndOffset(kLightnessGroup + 1, p.lightness);
    if (!err) err = bindValueWithModeAndOffset(kSaturationGroup + 1, p.saturation);
    if (!err) err = addStream(streams, kOn, p.on);
    return err;
}

// The map's placement in sprite space: anchor, scale, rotation and position, combined by
// placementMatrix.
Orvane::Matrix4<double> SpriteMap::generateM() const {
    // With uniform scaling, X scale stands for all three axes; Y and Z are ignored.
    const Point s = p.uniformScaling ? Point(p.scale.x, p.scale.x, p.scale.x) : p.scale;
    return placementMatrix({p.anchorPoint.x, p.anchorPoint.y, p.anchorPointZ}, s, p.rotation,
                           {p.position.x, p.position.y, p.positionZ});
}

// Freeze frame: inPoint + mapTime x duration; e.g. 2 + 0.5 x 4 = 4 s. Otherwise: time / stretch +
// offset + inPoint; e.g. 3 / 2 + 1 + 2 = 4.5 s.
bool SpriteMap::mapTimeOf(double time, const StaticParameters::Layer& layer, double& compSeconds) const {
    if (p.freezeFrame) {
        compSeconds = layer.inPoint + p.mapTime * layer.duration;
        return true;
    }
    // A stretch of zero, below zero or NaN gives no map, so the division below never divides by
    // zero.
    if (!(p.stretch > 0.0)) return false;
    compSeconds = time / p.stretch + p.mapTimeOffset + layer.inPoint;
    return true;
}

int SpriteMap::effect(double time, const StaticParameters& sp, std::vector<Sprite>& sprites) {
    using namespace MapChannel;
    // The streams are read first; every test below uses the values just read for this time.
    if (const int err = updateStreams(streams, time)) return err;
    // Effector off or map index out of range: success, with no sprite changed.
    if (!p.on || p.map < 0 || p.map >= kMapSlots) return 0;
    const StaticParameters::Layer& layer = sp.maps[std::size_t(p.map)];
    if (!layer.valid) return 0;
    // Same order as MapChannel; it decides both the early exit and which channel functions are
    // built.
    const bool channelOn[kChannelCount] = {p.moleculeId.on, p.time.on,    p.x.on,
                                           p.y.on,          p.z.on,       p.scaleProperty.on,
                                           p.rotationProperty.on, p.orientation.on, p.opacity.on,
                                           p.hue.on,        p.lightness.on, p.saturation.on};
    // Colour has no channel of its own, so it is tested apart; with nothing enabled no layer is
    // fetched.
    if (std::none_of(std::begin(channelOn), std::end(channelOn), [](bool on) { return on; }) && !p.color.on) return 0;

    // Map times are whole 1/50000 s; beyond what 32 bits count they are clamped.
    double compSeconds = 0.0;
    if (!mapTimeOf(time, layer, compSeconds)) return 0;
    const A_Time compTime = Time::toHostTime(compSeconds);
    A_Time layerTime{0, 1};
    // The map time is a composition time; the host converts it into the time of the layer
    // sp.layer.
    if (const int err = suites.LayerSuite13()->AEGP_ConvertCompToLayerTime(sp.layer, &compTime, &layerTime)) {
        return err;
    }
    // A zero time scale falls back to 0 s instead of dividing by zero.
    const double layerSeconds = layerTime.scale ? double(layerTime.value) / double(layerTime.scale) : 0.0;
    Orvane::WorldPtr world;
    if (const int err = Orvane::getParameterWorld(inData, suites, sp.mapParamBase + p.map,
                                                  Time::toHostTime(layerSeconds), world)) {
        return err;
    }
    // A missing world or missing pixels ends the call with success and no change.
    PF_LayerDef* pixels = world ? world->get() : nullptr;
    if (!pixels) return 0;

    // Width and height corrected for the downsampling, so the map's size in sprite space does not
    // depend on render resolution.
    const int w = fullSize(pixels->width, inData->downsample_x), h = fullSize(pixels->height, inData->downsample_y);
    const Orvane::Matrix4<double> m = generateM();
    const Point c(sp.layerCentre.x, sp.layerCentre.y, 0.0);
    Call call;
    // The map is centred on the layer centre; its top-left corner, e.g. (860, 490) for 200 x 100
    // around (960, 540), is transformed to become the origin of every projection.
    call.origin = Orvane::transformPoint(m, c + Point(-w / 2.0, -h / 2.0, 0));
    // lx and ly are the transformed lengths of the top and left edges; projections are divided by
    // them.
    call.lx = std::max((Orvane::transformPoint(m, c + Point(w / 2.0, -h / 2.0, 0)) - call.origin).length(), kMinEdge);
    call.ly = std::max((Orvane::transformPoint(m, c + Point(-w / 2.0, h / 2.0, 0)) - call.origin).length(), kMinEdge);
    call.halfDepth = 0.5 * p.depth;
    const Axes axes = unitRowsOf(m);
    call.ax = axes.x;
    call.ay = axes.y;
    call.az = axes.z;
    call.fabs = inData->utils->ansi.fabs;
    // The sampler follows the project bit depth and the wrap mode, and reads the fetched pixels.
    call.sample = generateSampleFunc(inData, suites, sp.bpc, pixels, p.wrap);
    const int channels[kChannelCount] = {p.moleculeId.channel, p.time.channel,     p.x.channel,
                                         p.y.channel,          p.z.channel,        p.scaleProperty.channel,
                                         p.rotationProperty.channel, p.orientation.channel, p.opacity.channel,
                                         p.hue.channel,        p.lightness.channel, p.saturation.channel};
    // Only enabled entries are filled; change calls an entry only behind the same on flag.
    for (int k = 0; k < kChannelCount; ++k) {
        if (channelOn[k]) call.channels[k] = generateChannelFunc(channels[k]);
    }

    // Handles sprites [first, last); runPieces hands each piece to a thread and collects the
    // returned error.
    auto worker = [&](std::size_t first, std::size_t last) -> int {
        int error = 0;
        for (std::size_t k = first; k < last; ++k) {
            Sprite& sprite = sprites[k];
            if (!p.selection.selects(sprite)) continue;
            // The sprite's test point relative to the map's corner, projected onto the map's axes
            // below.
            const Point d = p.selection.testPoint(sprite) - call.origin;
            // Sprites that are not sampled keep this zero colour, and change still applies it to
            // them.
            Orvane::Color<float> sample{0.0f, 0.0f, 0.0f, 0.0f};
            // Beyond half the depth from the map plane nothing is sampled; exactly half is.
            const bool near = p.infiniteDepth || !(call.halfDepth < call.fabs(call.az.dot(d)));
            // Projections divided by edge length: e.g. 50 along ax with lx 200 gives 0.25. After
            // the first error in a piece, no further sprite in it is sampled.
            if (near && !error) error = call.sample(call.ax.dot(d) / call.lx, call.ay.dot(d) / call.ly, sample);
            change(sprite, sample, call);
        }
        return error;
    };
    // Splits the sprites into pieces for threads; small counts stay on this thread.
    return runPieces(sp, sprites.size(), kSpritesPerThread, worker);
}

// Applies each enabled property in MapChannel order, each one driven by its channel's value of the
// sample.
void SpriteMap::change(Sprite& s, const Orvane::Color<float>& sample, const Call& call) const {
    using namespace MapChannel;
    const auto value = [&](int channel) { return double(call.channels[channel](sample)); };
    // Switches the molecule only at or above the threshold; e.g. threshold 0.5 with value 0.4
    // keeps the current one.
    if (p.moleculeId.on && value(kMoleculeId) >= p.moleculeId.threshold) s.moleculeIndex = p.moleculeId.molecule;
    // Offset is subtracted before scaling; e.g. (0.8 - 0.5) x 2 adds 0.6 to the local time.
    if (p.time.on) s.localTime += (value(kTime) - p.time.offset) * p.time.value;
    // Moves along the map's own axes, not along the world axes.
    if (p.x.on) s.position += call.ax * ((value(kX) - p.x.offset) * p.x.value);
    if (p.y.on) s.position += call.ay * ((value(kY) - p.y.offset) * p.y.value);
    if (p.z.on) s.position += call.az * ((value(kZ) - p.z.offset) * p.z.value);
    if (p.scaleProperty.on) {
        const auto& sc = p.scaleProperty;
        // A mode that is neither absolute nor relative leaves the scale alone.
        if (sc.mode == kAbsolute || sc.mode == kRelative) {
            const double f = modeFactor(sc, value(kScale));
            s.graphicScale *= f;
            // Graphic scaling always changes; the sprite's own scale changes only when
            // graphic-only is off.
            if (!sc.graphicScalingOnly) s.scale *= f;
        }
    }
    if (p.rotationProperty.on) s.rotation += value(kRotation) * p.rotationProperty.value;
    if (p.orientation.on) {
        const double c = value(kOrientation);
        Orvane::Matrix4<double> r;
        // Rotates about Z, then Y, then X, each angle scaled by the channel value, and turns the
        // sprite's frame by the result.
        r = Orvane::rotate(r, c * p.orientation.angles.z, Point(0, 0, 1), true);
        r = Orvane::rotate(r, c * p.orientation.angles.y, Point(0, 1, 0), true);
        r = Orvane::rotate(r, c * p.orientation.angles.x, Point(1, 0, 0), true);
        s.frame = s.frame.rotate(r);
    }
    if (p.opacity.on && (p.opacity.mode == kAbsolute || p.opacity.mode == kRelative)) {
        const double c = value(kOpacity);
        // Unlike modeFactor, the factor here is clamped to 0..1; e.g. relative, value 1, c 0.5
        // gives 1.5, clamped to 1.
        const double f = p.opacity.mode == kAbsolute ? p.opacity.value * c + p.opacity.offset : 1.0 + c * p.opacity.value;
        s.opacity *= std::clamp(f, 0.0, 1.0);
    }
    if (p.color.on) {
        // The tint strength is the colour opacity times the sample's alpha, clamped to 0..1.
        const float a = std::clamp(p.color.opacity * sample.alpha, 0.0f, 1.0f);
        s.color = overlayTint(s.color, sample, a);
    }
    // Hue adds to hls.red; lightness and saturation multiply hls.green and hls.blue.
    if (p.hue.on) s.hls.red = float(s.hls.red + value(kHue) * p.hue.value);
    if (p.lightness.on) s.hls.green = float(s.hls.green * modeFactor(p.lightness, value(kLightness)));
    if (p.saturation.on) s.hls.blue = float(s.hls.blue * modeFactor(p.saturation, value(kSaturation)));
}

}  // namespace Common
