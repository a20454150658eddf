/*
 * Implements the Transform atom. init reads the molecule index and target once, then binds the
 * animated parameters to streams. draw refreshes every stream and hands the children a shifted
 * time, a composed matrix, and tp and dp with this atom's rotation, scale, opacity, tint and seed
 * folded in. Because each transform multiplies or adds into what it received, nested transforms
 * accumulate. init must run before draw, since draw only updates the streams that init bound.
 */
#include "Atom/TransformAtom.h"

#include <cmath>
#include <functional>
#include <utility>

#include "Atom/ParameterUnits.h"
#include "Atom/TransformAtomParams.h"

namespace TransformAtom {

using Common::Units::percent;
using Common::Units::percentFloat;
using Common::Units::radians;

namespace {

using namespace Param;

constexpr double kMinChange = 1e-6;

}  // namespace

Atom::Atom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
           std::shared_ptr<Orvane::EffectHandle> effect_)
    : Effector(pluginId_, inData_, suites_, std::move(effect_)) {}

Atom::~Atom() { Common::releaseLastFirst(streams); }

int Atom::init() {
    double value = 0.0;
    if (const int err = readOnce(kMoleculeId, value)) return err;
    // "Molecule ID" is 1-based in its row, and the stored index is 1 lower.
    moleculeIndex = Common::integerPart(value - 1.0, -1);
    if (const int err = readOnce(kTarget, value)) return err;
    target = Common::integerPart(value, 0);
    const std::function<int()> binds[] = {
        [&] { return addStream<int>(streams, kTimeMode, timeMode); },
        [&] { return addStream<double>(streams, kTime, time); },
        [&] { return addStream<Orvane::Vector2<double>>(streams, kAnchorPoint, anchorPoint); },
        [&] { return addStream<Orvane::Vector2<double>>(streams, kPosition, position); },
        [&] { return addStream<double>(streams, kScale, scale, percent); },
        [&] { return addStream<bool>(streams, kGraphicScalingOnly, graphicScalingOnly); },
        [&] { return addStream<double>(streams, kRotation, rotation, radians); },
        [&] { return addStream<double>(streams, kOpacity, opacity, percent); },
        [&] { return addStream<Orvane::Color<float>>(streams, kColor, color); },
        [&] { return addStream<float>(streams, kColorOpacity, colorOpacity, percentFloat); },
        [&] { return addStream<float>(streams, kHue, hue); },
        [&] { return addStream<float>(streams, kLightness, lightness, percentFloat); },
        [&] { return addStream<float>(streams, kSaturation, saturation, percentFloat); },
        [&] { return addStream<int>(streams, kSeed, seed); },
    };
    // The first bind that fails stops init and returns its code, so the parameters after it stay
    // unbound.
    for (const auto& bind : binds) {
        if (const int err = bind()) return err;
    }
    return A_Err_NONE;
}

int Atom::draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
               Common::DynamicParameters dp, const Common::StaticParameters& sp) {
    // Every stream is brought to time t before its value is read, and the first update error ends
    // the draw.
    for (const auto& stream : streams) {
        if (const int err = stream->update(t)) return err;
    }
    const double tChild = childTime(t);
    // The local transform is applied before m, so the children are placed in this atom's frame
    // first and then by the parent's.
    const Orvane::Matrix3<double> mChild = localMatrix(sp, tp) * m;
    tp.opacity *= opacity;
    // Checked after this atom's opacity has been multiplied in, so the test sees the combined
    // value.
    if (invisible(tp)) return A_Err_NONE;
    // When sp.zDepth is set, the colours are left untouched.
    if (!sp.zDepth) tint(dp);
    dp.seed += seed;
    return drawChildren(tChild, mChild, tp, dp, sp);
}

// For t = 2 s and Time = -0.5, relative mode (1) gives 1.5 and absolute mode (2) gives -0.5. Any
// other mode passes t through.
double Atom::childTime(double t) const {
    switch (timeMode) {
        case 1: return t + time;
        case 2: return time;
        default: return t;
    }
}

Orvane::Matrix3<double> Atom::localMatrix(const Common::StaticParameters& sp, Common::TransformParameters& tp) const {
    const Orvane::Vector2<double>& ds = sp.downsample;
    Orvane::Matrix3<double> local =
        Orvane::translation(Orvane::Vector2<double>(-anchorPoint.x * ds.x, -anchorPoint.y * ds.y));
    // Rotation and scale within 1e-6 of no change are skipped, leaving both the matrix and tp as
    // they were.
    if (hostFabs(rotation) > kMinChange) {
        local = local * Orvane::rotation(rotation);
        tp.rotation += rotation;
    }
    if (std::fabs(scale - 1) > kMinChange) {
        // With "Graphic Scaling Only" the geometry stays unscaled, but tp.graphicScale still
        // grows, so widths and sizes scale.
        if (!graphicScalingOnly) local = local * Orvane::scaling(Orvane::Vector2<double>(scale, scale));
        tp.graphicScale *= scale;
    }
    // Anchor and position are in layer pixels, so both are multiplied by sp.downsample.
    return local * Orvane::translation(Orvane::Vector2<double>(position.x * ds.x, position.y * ds.y));
}

void Atom::tint(Common::DynamicParameters& dp) const {
    // Hue, lightness and saturation ride in the red, green and blue fields. Hue adds, while
    // lightness and saturation multiply.
    dp.hls.red += hue;
    dp.hls.green *= lightness;
    dp.hls.blue *= saturation;

    const float x = colorOpacity;
    Orvane::Color<float>& c = dp.color;
    // A zero "Color Opacity" leaves the instance colour unchanged.
    if (x == 0.0f) return;
    // A fully transparent instance colour is replaced by the tint, with "Color Opacity" as its
    // alpha.
    if (c.alpha == 0.0f) {
        c = Orvane::Color<float>(x, color.red, color.green, color.blue);
        return;
    }
    // The instance colour stays on top: the tint fills only what its alpha leaves.
    const float under = x * (1.0f - c.alpha);
    const float alpha = c.alpha + under;
    // For instance alpha 0.5 and Color Opacity 0.6, under = 0.6 × 0.5 = 0.3 and alpha = 0.8. Each
    // channel becomes (c × 0.5 + tint × 0.3) / 0.8.
    c = Orvane::Color<float>(alpha, (c.red * c.alpha + color.red * under) / alpha,
                             (c.green * c.alpha + color.green * under) / alpha,
                             (c.blue * c.alpha + color.blue * under) / alpha);
}

}  // namespace TransformAtom
