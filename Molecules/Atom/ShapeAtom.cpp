/*
 * Shared steps of every shape atom: reading the common parameters once, binding the wipe and
 * Settings groups into stream lists, refreshing them at a time, and the colour, position, opacity
 * and angle arithmetic each draw uses. The "On" stream lives in shapeStreams, which refresh
 * updates before anything else and the destructor releases. Binding helpers stop at the first
 * error and return its code, so later parameters of the group stay unbound.
 */
#include "Atom/ShapeAtom.h"

#include <cmath>
#include <utility>

#include "Atom/ParameterUnits.h"
#include "OrvaneCommonParams.h"

namespace Common {

using Units::percent;
using Units::percentFloat;
using Units::wrapDegrees;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kWipedAway = 0.9999999;

}  // namespace

ShapeAtom::ShapeAtom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
                     std::shared_ptr<Orvane::EffectHandle> effect_)
    : Atom(pluginId_, inData_, suites_, std::move(effect_)) {}

// The streams bound by initShape are released here.
ShapeAtom::~ShapeAtom() { releaseLastFirst(shapeStreams); }

int ShapeAtom::initShape(int moleculeIdIndex, int repeaterTypeIndex, int onIndex) {
    double value = 0.0;
    if (const int err = readOnce(moleculeIdIndex, value)) return err;
    // The menu value is 1-based; subtracting 1 makes it 0-based, e.g. menu item 3 gives index 2.
    moleculeIndex = integerPart(value - 1.0, -1);
    if (const int err = readOnce(repeaterTypeIndex, value)) return err;
    repeaterType = integerPart(value - 1.0, -1);
    // "On" is a stream so it can vary in time, while "New Group" right after it is read only once.
    if (const int err = addStream<bool>(shapeStreams, onIndex, on)) return err;
    return readOnce(onIndex + 1, newGroup);
}

int ShapeAtom::addWipeStreams(StreamList& streams, int first, WipeParameters& wipe) {
    // The record holds the direction before the division number; the parameters come the other way round.
    const std::function<int()> binds[] = {
        [&] { return addStream<double>(streams, first + 0, wipe.completion, percent); },
        [&] { return addStream<double>(streams, first + 1, wipe.delay, percent); },
        [&] { return addStream<int>(streams, first + 2, wipe.type); },
        [&] { return addStream<int>(streams, first + 3, wipe.divisionNumber); },
        [&] { return addStream<double>(streams, first + 5, wipe.direction, wrapDegrees); },
        [&] { return addStream<double>(streams, first + 4, wipe.alignment, percent); },
        [&] { return addStream<double>(streams, first + 6, wipe.centerX, percent); },
        [&] { return addStream<double>(streams, first + 7, wipe.centerY, percent); },
        [&] { return addStream<int>(streams, first + 8, wipe.order); },
        [&] { return addStream<int>(streams, first + 9, wipe.orderSeed); },
        [&] { return addStream<int>(streams, first + 10, wipe.easingType); },
        [&] { return addStream<int>(streams, first + 11, wipe.easingMode); },
    };
    // Binding stops at the first failing parameter and returns its code.
    for (const auto& bind : binds) {
        if (const int err = bind()) return err;
    }
    return A_Err_NONE;
}

int ShapeAtom::addSettingsStreams(StreamList& streams, int first, FillStrokeSettingsParameters& settings) {
    // The two weights are bound as percentages, the two HLS toggles as booleans.
    if (const int err = addStream<float>(streams, first, settings.blendWithFill, percentFloat)) return err;
    if (const int err = addStream<float>(streams, first + 1, settings.blendWithStroke, percentFloat)) return err;
    if (const int err = addStream<bool>(streams, first + 2, settings.applyHlsFill)) return err;
    return addStream<bool>(streams, first + 3, settings.applyHlsStroke);
}

int ShapeAtom::updateShape(double t) {
    // Stops at the first stream that fails to update.
    for (const auto& stream : shapeStreams) {
        if (const int err = stream->update(t)) return err;
    }
    return A_Err_NONE;
}

int ShapeAtom::refresh(double t, StreamList& streams, const WipeParameters& wipe, bool& visible) {
    // Cleared first so that every early return leaves the atom undrawn.
    visible = false;
    if (const int err = updateShape(t)) return err;
    // When off, the atom's own streams are not updated and keep their previous values.
    if (!on) return A_Err_NONE;
    for (const auto& stream : streams) {
        if (const int err = stream->update(t)) return err;
    }
    // A completion of 1.0 hides the atom and 0.99 keeps it shown; a NaN completion fails the
    // comparison and stays visible.
    visible = !(wipe.completion > kWipedAway);
    return A_Err_NONE;
}

Orvane::Color<float> ShapeAtom::blendInstanceColor(Orvane::Color<float> own, const DynamicParameters& dp, float blend,
                                                   bool applyHls) {
    // The own colour's alpha is discarded so the result is always opaque.
    own.alpha = 1.0f;
    // E.g. blend 0.5 and instance alpha 0.8 give w 0.4, so each channel becomes 0.4 instance plus
    // 0.6 own.
    const float w = blend * dp.color.alpha;
    // A zero weight leaves the own colour as it is.
    if (w != 0.0f) {
        const float rest = 1.0f - w;
        const float alpha = w + rest;
        own = Orvane::Color<float>(alpha, (dp.color.red * w + own.red * rest) / alpha,
                                   (dp.color.green * w + own.green * rest) / alpha,
                                   (dp.color.blue * w + own.blue * rest) / alpha);
    }
    // The HLS shift works on the already blended colour.
    return applyHls ? Common::applyHls(own, dp.hls) : own;
}

void ShapeAtom::applyColor(Orvane::Color<float>& fill, Orvane::Color<float>& stroke, const DynamicParameters& dp,
                           const FillStrokeSettingsParameters& settings) const {
    fill = blendInstanceColor(fill, dp, settings.blendWithFill, settings.applyHlsFill);
    stroke = blendInstanceColor(stroke, dp, settings.blendWithStroke, settings.applyHlsStroke);
}

void ShapeAtom::light(Orvane::Color<float>& color, const DynamicParameters& dp) {
    // Lighting scales the three colour channels and leaves alpha alone.
    color.red *= dp.light.red;
    color.green *= dp.light.green;
    color.blue *= dp.light.blue;
}

void ShapeAtom::instanceColors(Orvane::Color<float>& fill, Orvane::Color<float>& stroke,
                               const Orvane::Color<float>& ownFill, const Orvane::Color<float>& ownStroke,
                               const DynamicParameters& dp, const FillStrokeSettingsParameters& settings,
                               const StaticParameters& sp) const {
    // Z-depth mode uses the instance colour alone: no blending, HLS or lighting.
    if (sp.zDepth) {
        fill = dp.color;
        stroke = dp.color;
        return;
    }
    fill = ownFill;
    stroke = ownStroke;
    applyColor(fill, stroke, dp, settings);
    if (sp.shading) {
        light(fill, dp);
        light(stroke, dp);
    }
}

Orvane::Color<float> ShapeAtom::instanceFill(const Orvane::Color<float>& ownFill, const DynamicParameters& dp,
                                             const FillStrokeSettingsParameters& settings,
                                             const StaticParameters& sp) const {
    if (sp.zDepth) return dp.color;
    Orvane::Color<float> fill = blendInstanceColor(ownFill, dp, settings.blendWithFill, settings.applyHlsFill);
    if (sp.shading) light(fill, dp);
    return fill;
}

Orvane::Vector2<double> ShapeAtom::placePoint(const Orvane::Vector2<double>& p, const Orvane::Matrix3<double>& m,
                                              const StaticParameters& sp) {
    // The point is scaled by the downsample factors before m is applied.
    const Orvane::Vector2<double> q =
        Orvane::transformPoint(m, Orvane::Vector2<double>(p.x * sp.downsample.x, p.y * sp.downsample.y));
    return q - sp.origin;
}

Orvane::Vector2<double> ShapeAtom::placeTexturePoint(const Orvane::Vector2<double>& p,
                                                     const Orvane::Matrix3<double>& m, const StaticParameters& sp) {
    const Orvane::Vector2<double> q =
        Orvane::transformPoint(m, Orvane::Vector2<double>(p.x * sp.downsample.x, p.y * sp.downsample.y));
    // Subtracting the downsampled centre and dividing by the factors brings the point back to
    // layer pixels about the centre.
    return Orvane::Vector2<double>((q.x - sp.downsampledCentre.x) / sp.downsample.x,
                                   (q.y - sp.downsampledCentre.y) / sp.downsample.y);
}

bool ShapeAtom::instanceOpacity(double own, const TransformParameters& tp, double& blockOpacity) {
    // E.g. own 0.5 and instance 3 give 1.5, clamped to 1 and shown; own 0.5 and instance 1e-7 give
    // 5e-8, which is stored but reported as not showing.
    const double o = own * tp.opacity;
    if (std::isnan(o) || o < 0) {
        blockOpacity = 0.0;
        return false;
    }
    blockOpacity = o > 1 ? 1.0 : o;
    return !(o < 1e-6);
}

void ShapeAtom::mirrorAngle(double& angle, const TransformParameters& tp) {
    // Written as not above 0, so a NaN scale mirrors as well.
    const bool mirrorX = !(tp.scaleX > 0);
    const bool mirrorY = !(tp.scaleY > 0);
    // Only Y mirrored: the angle is brought into [0, 2π) and reflected about the vertical axis,
    // e.g. π/4 becomes 3π/4 and 3π/2 stays 3π/2.
    if (!mirrorX && mirrorY) {
        double u = std::fmod(angle, kTwoPi);
        if (u < 0) u += kTwoPi;
        angle = u < kPi ? kPi - u : 3 * kPi - u;
    } else if (mirrorX && !mirrorY) {
        // Only X mirrored: the angle is reflected about the horizontal axis.
        angle = -angle;
    } else if (mirrorX && mirrorY) {
        // Both mirrored: a half turn.
        angle = angle + kPi;
    }
}

void ShapeAtom::mirrorAngle(double& angle, double& alignment, const TransformParameters& tp) {
    mirrorAngle(angle, tp);
    // Exactly one mirrored axis reverses the direction of travel, so the start fraction is
    // reversed too.
    if (!(tp.scaleX > 0) != !(tp.scaleY > 0)) alignment = 1 - alignment;
}

}  // namespace Common
