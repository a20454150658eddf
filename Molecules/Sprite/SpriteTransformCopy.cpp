// What one copy of a Molecule Transform is made of: its random deviations, their merge into
// the seed, the blended transform of "First & Last" and the instance matrix.
#include "OrvaneHashRandom.h"
#include "Sprite/SpriteTransform.h"
#include "Sprite/SpriteTransformParams.h"

namespace Common {

namespace {

double mix(double first, double last, double f) { return first * (1.0 - f) + last * f; }

Orvane::Vector3<double> expandedScale(const SpriteTransform::TransformParameters& t) {
    return t.uniformScaling ? Orvane::Vector3<double>(t.scale.x, t.scale.x, t.scale.x) : t.scale;
}

// 1 + d, or floor when 1 + d does not exceed it.
double factorAbove(double d, double floor) { return 1.0 + d > floor ? 1.0 + d : floor; }

}  // namespace

SpriteTransform::ScatterValue SpriteTransform::getScatterValue(int a, int b, int c) const {
    using namespace SpriteTransformParam;
    const ScatterSettings& s = scatter_;
    const double k = double(wrappingAdd(wrappingAdd(b, c), s.seedForScatter));
    // Each component draws with its own salt, its parameter's index; d lies in [-amount, amount).
    const auto d = [&](int salt, double amount) {
        return (hashRandom(double(wrappingAdd(a, salt)), k) - 0.5) * 2.0 * amount;
    };
    ScatterValue v;
    v.stretch = factorAbove(d(kScatterStretch, s.stretch), 0.01);
    v.x = d(kScatterX, s.x);
    v.y = d(kScatterY, s.y);
    v.z = d(kScatterZ, s.z);
    const double w = factorAbove(d(kScatterScale, s.scale), 0.0);
    v.scale = s.graphicScalingOnly ? 1.0 : w;
    v.graphicScale = w;
    v.rotation = d(kScatterRotation, s.rotation);
    v.opacity = factorAbove(d(kScatterOpacity, s.opacity), 0.0);
    v.hls.red = float(d(kScatterHue, s.hue));
    v.hls.green = float(factorAbove(d(kScatterLightness, s.lightness), 0.0));
    v.hls.blue = float(factorAbove(d(kScatterSaturation, s.saturation), 0.0));
    // |d| < |amount|, so the truncated offset stays within the amount.
    v.seed = int(d(kScatterSeed, double(s.seed)));
    return v;
}

void SpriteTransform::mergeScaltterValue(SpriteSeed& seed, const ScatterValue& value) {
    SpriteRepeater::mergeScaltterValue(seed, value);
}

SpriteTransform::TransformParameters SpriteTransform::blend(const TransformParameters& first,
                                                            const TransformParameters& last, double f) {
    TransformParameters t;
    t.anchorPoint = {mix(first.anchorPoint.x, last.anchorPoint.x, f), mix(first.anchorPoint.y, last.anchorPoint.y, f)};
    t.anchorPointZ = mix(first.anchorPointZ, last.anchorPointZ, f);
    t.position = {mix(first.position.x, last.position.x, f), mix(first.position.y, last.position.y, f)};
    t.positionZ = mix(first.positionZ, last.positionZ, f);
    t.graphicScaling = mix(first.graphicScaling, last.graphicScaling, f);
    t.rotation = {mix(first.rotation.x, last.rotation.x, f), mix(first.rotation.y, last.rotation.y, f),
                  mix(first.rotation.z, last.rotation.z, f)};
    const Orvane::Vector3<double> s1 = expandedScale(first);
    const Orvane::Vector3<double> s2 = expandedScale(last);
    t.scale = {mix(s1.x, s2.x, f), mix(s1.y, s2.y, f), mix(s1.z, s2.z, f)};
    t.uniformScaling = false;
    return t;
}

Orvane::Matrix4<double> SpriteTransform::instanceMatrix(const TransformParameters& t, const ScatterValue& v,
                                                        const Orvane::Matrix4<double>& parent) {
    // No floor on the scale: 0 collapses the copy onto its position.
    Orvane::Matrix4<double> m =
        Orvane::translation(Orvane::Vector3<double>(-t.anchorPoint.x, -t.anchorPoint.y, -t.anchorPointZ)) *
        Orvane::scaling(expandedScale(t));
    m = Orvane::rotate(m, t.rotation.z, Orvane::Vector3<double>(0.0, 0.0, 1.0), true);
    m = Orvane::rotate(m, t.rotation.y, Orvane::Vector3<double>(0.0, 1.0, 0.0), true);
    m = Orvane::rotate(m, t.rotation.x, Orvane::Vector3<double>(1.0, 0.0, 0.0), true);
    return m * Orvane::translation(Orvane::Vector3<double>(t.position.x + v.x, t.position.y + v.y, t.positionZ + v.z)) *
           parent;
}

}  // namespace Common
