/*
 * Binds the Circle atom's parameter streams, then, for each drawn instance, turns their sampled
 * values into one drawer block and hands it to one of four drawers. draw refreshes the streams at
 * time t and, when the atom is visible, lets drawOfType choose among the four public draw methods
 * by type. Those differ only in a texture flag and funnel into drawNormalOn or drawFadedOn. Both
 * begin with placeCircle, which sets the centre and size in flat or texture space and returns the
 * length scale k. They then copy the remaining values, resolve colours and opacity, and call the
 * drawer. The block is a member that each call writes again rather than building a fresh one.
 */
#include "Atom/CircleAtom.h"

#include <utility>

#include "Atom/CircleAtomParams.h"
#include "Atom/ParameterUnits.h"
#include "Drawer/CircleTextureDrawer.h"
#include "Drawer/FadedCircleDrawer.h"
#include "Drawer/FadedCircleTextureDrawer.h"

namespace CircleAtom {

using Common::Units::percent;
using Common::Units::radians;

namespace {

using namespace Param;

// A placed size whose magnitude is below this draws nothing. The faded texture path skips this
// check.
constexpr double kMinSize = 1e-6;
// A 100% Inner Radius, read as the fraction 1.0, exceeds this, so a normal circle with that value
// is skipped.
constexpr double kMaxHoleRatio = 0.999999;
// A 0% Central Angle falls below this and ends the normal path before any drawer runs.
constexpr double kMinCompletion = 1e-6;

}  // namespace

// Lists the flat normal and faded drawers, then their texture counterparts, in the order of the
// Drawers fields.
Drawers Drawers::standard() {
    return {Drawer::CircleDrawer::execute, Drawer::FadedCircleDrawer::execute, Drawer::CircleTextureDrawer::execute,
            Drawer::FadedCircleTextureDrawer::execute};
}

// Passing drawers replaces the drawer functions; the header defaults them to Drawers::standard().
Atom::Atom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
           std::shared_ptr<Orvane::EffectHandle> effect_, Drawers drawers)
    : ShapeAtom(pluginId_, inData_, suites_, std::move(effect_)), drawers_(std::move(drawers)) {}

Atom::~Atom() { Common::releaseLastFirst(streams); }

int Atom::init() {
    // The shared shape parameters are bound first; if that fails, none of the circle's own streams
    // are added.
    if (const int err = initShape(kMoleculeId, kRepeaterBase, kOn)) return err;
    // Each entry ties one parameter index to a member. The optional unit tells addStream how to
    // read the host value into that member.
    const std::function<int()> binds[] = {
        [&] { return addStream<int>(streams, kType, type); },
        [&] { return addStream<Orvane::Vector2<double>>(streams, kPosition, position); },
        [&] { return addStream<double>(streams, kSize, size); },
        [&] { return addStream<double>(streams, kScale, scale, percent); },
        [&] { return addStream<double>(streams, kInnerRadius, innerRadius, percent); },
        [&] { return addStream<double>(streams, kCentralAngle, centralAngle, percent); },
        [&] { return addStream<double>(streams, kAlignment, alignment, percent); },
        [&] { return addStream<double>(streams, kPhase, phase, radians); },
        [&] { return addStream<double>(streams, kPower, power); },
        [&] { return addStream<bool>(streams, kInvert, invert); },
        [&] { return addStream<int>(streams, kFillStroke, fillStroke); },
        [&] { return addStream<Orvane::Color<float>>(streams, kFillColor, fillColor); },
        [&] { return addStream<Orvane::Color<float>>(streams, kStrokeColor, strokeColor); },
        [&] { return addStream<double>(streams, kStrokeWidth, strokeWidth); },
        [&] { return addStream<double>(streams, kOpacity, opacity, percent); },
        [&] { return addWipeStreams(streams, kWipeFirst, parameters.wipe); },
        [&] { return addSettingsStreams(streams, kSettings + 1, settings); },
    };
    // Binds run in table order and stop at the first error, which is returned. Streams already
    // added stay in the list, and the destructor releases them.
    for (const auto& bind : binds) {
        if (const int err = bind()) return err;
    }
    return A_Err_NONE;
}

int Atom::draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
               Common::DynamicParameters dp, const Common::StaticParameters& sp) {
    bool visible = false;
    // refresh samples the streams at t and reports visibility. A refresh error is returned, and a
    // hidden atom returns 0 without drawing.
    if (const int err = refresh(t, streams, parameters.wipe, visible); err || !visible) return err;
    return Common::drawOfType(*this, type, m, tp, dp, sp);
}

int Atom::drawNormal(const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
                     const Common::StaticParameters& sp) {
    return drawNormalOn(false, m, tp, dp, sp);
}

int Atom::drawFaded(const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
                    const Common::StaticParameters& sp) {
    return drawFadedOn(false, m, tp, dp, sp);
}

int Atom::drawNormalTexture(const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
                            Common::DynamicParameters dp, const Common::StaticParameters& sp) {
    return drawNormalOn(true, m, tp, dp, sp);
}

int Atom::drawFadedTexture(const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
                           Common::DynamicParameters dp, const Common::StaticParameters& sp) {
    return drawFadedOn(true, m, tp, dp, sp);
}

double Atom::placeCircle(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                         const Common::StaticParameters& sp) {
    startBlock(parameters, sp);
    parameters.center = texture ? placeTexturePoint(position, m, sp) : placePoint(position, m, sp);
    // Size and stroke width share this factor. For example, Scale 100% with graphicScale 0.5 gives
    // k 0.5 and halves both lengths.
    const double k = scale * tp.graphicScale;
    // The texture form scales by k alone; the flat form also places the length with sp.
    parameters.size = texture ? placeTextureLength(size, k) : placeLength(size, k, sp);
    return k;
}

int Atom::drawNormalOn(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                       const Common::DynamicParameters& dp, const Common::StaticParameters& sp) {
    const double k = placeCircle(texture, m, tp, sp);
    // hostFabs makes a negative placed size count by its magnitude.
    if (hostFabs(parameters.size) < kMinSize) return A_Err_NONE;
    parameters.holeRatio = innerRadius;
    // A ring without width is never handed to the drawer.
    if (parameters.holeRatio > kMaxHoleRatio) return A_Err_NONE;
    parameters.completion = centralAngle;
    if (parameters.completion < kMinCompletion) return A_Err_NONE;
    // Alignment travels as sweepStart, which the flat path may mirror together with the phase.
    parameters.sweepStart = alignment;
    parameters.drawMode = fillStroke;
    instanceColors(parameters.fillColor, parameters.strokeColor, fillColor, strokeColor, dp, settings, sp);
    parameters.strokeWidth = texture ? placeTextureLength(strokeWidth, k) : placeLength(strokeWidth, k, sp);
    // When instanceOpacity reports false, nothing is drawn and no error is returned.
    if (!instanceOpacity(opacity, tp, parameters.opacity)) return A_Err_NONE;

    double angle = phase;
    // On a sprite's plane the texture drawer maps the mirrored frame itself.
    if (!texture) mirrorAngle(angle, parameters.sweepStart, tp);
    // The phase, after any mirroring, is offset by the instance rotation: phase 0.5 rad with
    // rotation 1 rad starts at 1.5 rad.
    parameters.startAngle = angle + tp.rotation;
    parameters.rotation = tp.rotation;
    // Texture drawers get no flips, because setFlips runs only on the flat path below.
    if (texture) return execute(drawers_.normalTexture, parameters, sp);
    setFlips(parameters, tp);
    return execute(drawers_.normal, parameters, sp);
}

int Atom::drawFadedOn(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                      const Common::DynamicParameters& dp, const Common::StaticParameters& sp) {
    // The returned k is unused here, since the faded path sets no stroke width.
    placeCircle(texture, m, tp, sp);
    if (!texture && hostFabs(parameters.size) < kMinSize) return A_Err_NONE;
    // The soft edge needs no width of its own: a full core is handed on.
    parameters.holeRatio = innerRadius;
    parameters.fadePower = power;
    parameters.invert = invert;
    // A faded circle takes only the fill colour; the stroke colour and settings blend for stroke
    // are not resolved.
    parameters.fillColor = instanceFill(fillColor, dp, settings, sp);
    if (!instanceOpacity(opacity, tp, parameters.opacity)) return A_Err_NONE;
    parameters.rotation = tp.rotation;
    if (texture) return execute(drawers_.fadedTexture, parameters, sp);
    setFlips(parameters, tp);
    return execute(drawers_.faded, parameters, sp);
}

}  // namespace CircleAtom
