/*
 * Binds the Noise Field's parameters to streams and applies the noise to sprites. init binds every
 * stream in order, and bindAmount handles each property's direction, amount and evolution triple.
 * effect refreshes the streams for the time and returns early when the field is off, when a zero
 * scale leaves no inverse, or when no property is active. Otherwise it builds one Call holding the
 * R centre, the inverse placement, the unit axes, the seeded noise and the loop settings.
 * runInZone then passes each sprite and its zone weight to change, which samples every active
 * property's slice.
 */
#include "SpriteEffector/NoiseField.h"

#include <algorithm>
#include <cmath>

#include "Atom/ParameterUnits.h"
#include "OpenSimplexNoise/OpenSimplexNoise.h"

namespace Common {

namespace {

using Units::percent;
using Units::percentFloat;
using Units::radians;

// An amount with absolute value at or below this counts as off, so its property is neither sampled
// nor applied.
constexpr double kMinNoiseAmount = 1e-6;
// This floor keeps the divisions in sample finite when the overlap or the cycle is zero.
constexpr double kMinHalfOverlap = 1e-6;
// Slices lie kSliceStep times their identifier apart along the fourth coordinate; X, with
// identifier 57, samples at an offset of 70189.8.
constexpr double kSliceStep = 1231.4;


// The id of each property's amount parameter places its slice of the noise.
constexpr int kSliceIds[NoiseField::kCount] = {54, 66, 57, 60, 63, 74, 78, 81, ::NoiseField::Param::kColor, 87, 90, 93};

// A factor reaching f at full weight, 1 outside the zone; f at or below 0 acts as 0.
double weightedFactor(double f, double w) { return f > 0.0 ? 1.0 + (f - 1.0) * w : 1.0 - w; }

}  // namespace

// What one effect call computes once for all its sprites.
struct NoiseField::Call {
    bool active[kCount];
    // Each property's evolution is the field's own evolution plus the property's own evolution
    // offset.
    double evolution[kCount];
    Vector3 rCentre;
    Orvane::Matrix4<double> inverse;
    Axes axes;
    OSN::Noise<4> noise;
    double cycle, halfOverlap;

    // The noise of a slice at evolution e, looped over the cycle with a blend across its ends.
    double sample(const Vector3& q, double e, double offset) const {
        const auto n = [&](double w) { return noise.eval(q.x, q.y, q.z, w); };
        // The evolution is wrapped into 0..cycle; with cycle 10, an evolution of -0.5 gives fmod
        // -0.5 and then g = 9.5.
        double g = std::fmod(e, cycle);
        if (g < 0.0) g += cycle;
        // Near the start the sample blends with the one a cycle later. The weight t runs from 0.5
        // at g = 0 to 1 at g = halfOverlap, so both ends meet at an equal mix and the loop has no
        // jump.
        if (g < halfOverlap) {
            const double t = g * 0.5 / halfOverlap + 0.5;
            return n(g + offset) * t + n((cycle + g) + offset) * (1.0 - t);
        }
        // With cycle 10 and halfOverlap 1, g = 9.5 gives t = 0.75, so the result is 0.75 n(9.5) +
        // 0.25 n(-0.5).
        if (g > cycle - halfOverlap) {
            const double t = (cycle - g) * 0.5 / halfOverlap + 0.5;
            return n(g + offset) * t + n((g - cycle) + offset) * (1.0 - t);
        }
        return n(g + offset);
    }
};

// The three parameters of a property are consecutive, with the amount in the middle. For example,
// kXDirection 56 binds the direction at 56, the amount at 57 (converted when convert is set) and
// the evolution at 58.
int NoiseField::bindAmount(Property property, int directionIndex, double (*convert)(double)) {
    Amount& a = amounts[property];
    int err = addStream(streams, directionIndex, a.direction);
    if (!err) err = addStream<double>(streams, directionIndex + 1, a.amount, convert);
    if (!err) err = addStream(streams, directionIndex + 2, a.evolution);
    return err;
}

int NoiseField::init() {
    using namespace ::NoiseField::Param;
    // Every binding stops at the first error, which init returns.
    int err = addSelectionStreams(streams, selection);
    if (!err) err = addStream(streams, kAnchorPoint, anchorPoint);
    if (!err) err = addStream(streams, kAnchorPointZ, anchorPointZ);
    if (!err) err = addStream(streams, kPosition, position);
    if (!err) err = addStream(streams, kPositionZ, positionZ);
    if (!err) err = addStream(streams, kUniformScaling, uniformScaling);
    if (!err) err = addStream<double>(streams, kScaleX, noiseScale.x, percent);
    if (!err) err = addStream<double>(streams, kScaleY, noiseScale.y, percent);
    if (!err) err = addStream<double>(streams, kScaleZ, noiseScale.z, percent);
    if (!err) err = addStream<double>(streams, kRotationX, noiseRotation.x, radians);
    if (!err) err = addStream<double>(streams, kRotationY, noiseRotation.y, radians);
    if (!err) err = addStream<double>(streams, kRotationZ, noiseRotation.z, radians);
    if (!err) err = addStream(streams, kEvolution, evolution);
    if (!err) err = addStream(streams, kEvolutionCycle, evolutionCycle);
    if (!err) err = addStream<double>(streams, kEvolutionOverlap, evolutionOverlap, percent);
    if (!err) err = addStream(streams, kSeed, seed);
    if (!err) err = addZoneStrems(streams, kZoneFirst, zone);
    if (!err) err = addStream<double>(streams, kAxisX, axes.x, radians);
    if (!err) err = addStream<double>(streams, kAxisY, axes.y, radians);
    if (!err) err = addStream<double>(streams, kAxisZ, axes.z, radians);
    if (!err) err = bindAmount(kTime, kTimeDirection, nullptr);
    if (!err) err = bindAmount(kX, kXDirection, nullptr);
    if (!err) err = bindAmount(kY, kYDirection, nullptr);
    if (!err) err = bindAmount(kZ, kZDirection, nullptr);
    if (!err) err = bindAmount(kR, kRDirection, nullptr);
    if (!err) err = addStream(streams, kUseZoneCenter, useZoneCenter);
    if (!err) err = addStream(streams, kRCenter, rCenter);
    if (!err) err = addStream(streams, kRCenterZ, rCenterZ);
    if (!err) err = bindAmount(kScale, kScaleDirection, percent);
    if (!err) err = addStream(streams, kGraphicScalingOnly, graphicScalingOnly);
    if (!err) err = bindAmount(kRotation, kRotationDirection, radians);
    if (!err) err = bindAmount(kOpacity, kOpacityDirection, percent);
    // Color has no direction or amount parameter. Its stream triple is the colour, the colour
    // opacity and the evolution, and the last goes into amounts[kColor].evolution, so
    // amounts[kColor].amount stays at 0.0.
    if (!err) err = addStream(streams, kColor, color);
    if (!err) err = addStream<float>(streams, kColorOpacity, colorOpacity, percentFloat);
    if (!err) err = addStream(streams, kColorEvolution, amounts[kColor].evolution);
    if (!err) err = bindAmount(kHue, kHueDirection, nullptr);
    if (!err) err = bindAmount(kLightness, kLightnessDirection, percent);
    if (!err) err = bindAmount(kSaturation, kSaturationDirection, percent);
    if (!err) err = addStream(streams, kOn, on);
    return err;
}

Orvane::Matrix4<double> NoiseField::generateM() const {
    // With uniform scaling, the x scale is used on all three axes and the y and z streams are
    // ignored.
    const Vector3 s = uniformScaling ? Vector3(noiseScale.x, noiseScale.x, noiseScale.x) : noiseScale;
    return placementMatrix({anchorPoint.x, anchorPoint.y, anchorPointZ}, s, noiseRotation,
                           {position.x, position.y, positionZ});
}

int NoiseField::effect(double time, const StaticParameters& sp, std::vector<Sprite>& sprites) {
    // Streams are brought to the current time before anything else; their error ends the call.
    if (const int err = updateStreams(streams, time)) return err;
    if (!on) return 0;
    // A zero scale folds the noise onto a plane: there is no inverse to sample it through.
    if (noiseScale.x == 0.0 || (!uniformScaling && (noiseScale.y == 0.0 || noiseScale.z == 0.0))) return 0;

    const auto fabs = inData->utils->ansi.fabs;
    bool any = false;
    bool active[kCount];
    for (int p = 0; p < kCount; ++p) {
        // Color's activity depends on the colour opacity, because its amount is never bound.
        active[p] =
            p == kColor ? std::fabs(colorOpacity) > float(kMinNoiseAmount) : fabs(amounts[p].amount) > kMinNoiseAmount;
        any = any || active[p];
    }
    // When no property is active, the sprites are left as they are.
    if (!any) return 0;

    // The initialisers follow Call's member order. With the default cycle 10 and overlap 0.2,
    // halfOverlap is 10 × 0.5 × 0.2 = 1.
    Call call{{},
              {},
              useZoneCenter ? centreOf(zone) : Vector3(rCenter.x, rCenter.y, rCenterZ),
              generateM().inverse(),
              unitAxesOf(axes),
              OSN::Noise<4>(std::int64_t(seed)),
              evolutionCycle,
              std::max(evolutionCycle * 0.5 * evolutionOverlap, kMinHalfOverlap)};
    for (int p = 0; p < kCount; ++p) {
        call.active[p] = active[p];
        call.evolution[p] = evolution + amounts[p].evolution;
    }

    // runInZone hands change each sprite of the selection together with the weight the zone gives
    // it.
    return runInZone(sp, sprites, selection, zone, [&](Sprite& sprite, double w) { change(sprite, w, call); });
}

void NoiseField::change(Sprite& s, double w, const Call& call) const {
    // The test point goes into the noise's own space and is scaled by 0.01, so 100 units there
    // make one unit of noise.
    const Vector3 q = Orvane::transformPoint(call.inverse, selection.testPoint(s)) * 0.01;
    for (int p = 0; p < kCount; ++p) {
        if (!call.active[p]) continue;
        const double n = call.sample(q, call.evolution[p], kSliceStep * kSliceIds[p]);
        // One-direction properties, and colour always, map n to (n + 1) / 2, so -1..1 becomes
        // 0..1; both-direction properties use n as it is.
        const bool oneDirection = p == kColor || amounts[p].direction == 1;
        const double v = oneDirection ? (n + 1.0) * 0.5 : n;
        const double amount = amounts[p].amount;
        switch (p) {
            case kTime: s.localTime += amount * w * v; break;
            case kR: moveAwayFrom(s.position, call.rCentre, amount * w * v, inData->utils->ansi.sqrt); break;
            case kX: s.position += call.axes.x * (amount * w * v); break;
            case kY: s.position += call.axes.y * (amount * w * v); break;
            case kZ: s.position += call.axes.z * (amount * w * v); break;
            case kScale: {
                // weightedFactor moves the factor toward 1 by the weight. An amount of 0.5 at v =
                // 1 gives f = 1.5, which becomes 1.25 at w = 0.5. An amount of -2 gives f = -1,
                // which acts as 0 and becomes 1 - w.
                const double m = weightedFactor(1.0 + amount * v, w);
                s.graphicScale *= m;
                if (!graphicScalingOnly) s.scale *= m;
                break;
            }
            case kRotation: s.rotation += amount * w * v; break;
            case kOpacity: s.opacity *= weightedFactor(1.0 + amount * v, w); break;
            case kColor: {
                // The tint strength is the colour opacity times v, clamped to 0..1 and then scaled
                // by the zone weight.
                const float a = float(w) * std::clamp(float(colorOpacity * v), 0.0f, 1.0f);
                s.color = overlayTint(s.color, color, a);
                break;
            }
            // The hls channels are hue, lightness and saturation in turn. Hue is shifted, while
            // lightness and saturation are scaled by weighted factors.
            case kHue: s.hls.red = float(s.hls.red + amount * w * v); break;
            case kLightness: s.hls.green = float(s.hls.green * weightedFactor(1.0 + amount * v, w)); break;
            case kSaturation: s.hls.blue = float(s.hls.blue * weightedFactor(1.0 + amount * v, w)); break;
            default: break;
        }
    }
}

}  // namespace Common
