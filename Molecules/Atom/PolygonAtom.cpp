/*
 * Binds the Polygon atom's parameters to streams in init, and on each draw refreshes them at time
 * t and picks a path by type. The four public draw methods share two bodies, one Normal and one
 * Faded, each taking a flag for the texture drawers. Both bodies start in placePolygon and then
 * fill more of the same `parameters` block, which is rewritten on every draw, before handing it to
 * one of the four calls in drawers_. init must run before draw, because every draw reads the
 * members that init binds.
 */
#include "Atom/PolygonAtom.h"

#include <utility>

#include "Atom/ParameterUnits.h"
#include "Atom/PolygonAtomParams.h"
#include "Drawer/FadedPolygonDrawer.h"
#include "Drawer/FadedPolygonTextureDrawer.h"

namespace PolygonAtom {

using Common::Units::percent;
using Common::Units::radians;

namespace {

// A size below one millionth of a pixel draws nothing. The check in placePolygon is written
// negated, so a NaN size is also skipped.
constexpr double kMinSize = 1e-6;
constexpr double kMaxHoleRatio = 0.999999;
// A Central Angle below this fraction of a turn draws nothing on the Normal path; 0% gives 0 and
// is skipped.
constexpr double kMinCompletion = 1e-6;
// Fewer than three corners give no polygon, so placePolygon returns false.
constexpr int kMinSides = 3;

}  // namespace

// The aggregate fills the fields in declaration order (normal, faded, normalTexture,
// fadedTexture), so this list must keep that order.
Drawers Drawers::standard() {
    return {Drawer::PolygonDrawer::execute, Drawer::FadedPolygonDrawer::execute, Drawer::PolygonTextureDrawer::execute,
            Drawer::FadedPolygonTextureDrawer::execute};
}

// The drawer calls are moved in, so a caller can swap any of the four calls without touching the
// drawing code.
Atom::Atom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_, std::shared_ptr<Orvane::EffectHandle> effect_,
           Drawers drawers)
    : ShapeAtom(pluginId_, inData_, suites_, std::move(effect_)), drawers_(std::move(drawers)) {}

Atom::~Atom() { Common::releaseLastFirst(streams); }

// The shape setup runs first; if it fails, no stream of this atom is bound.
int Atom::init() {
    if (const int err = initShape(Param::kMoleculeId, Param::kRepeaterBase, Param::kOn)) return err;
    // Each entry binds one parameter index to a member, in table order. percent turns a percentage
    // into a fraction and radians turns the angle into radians. The wipe streams start at
    // kWipeFirst and the settings streams one past kSettings.
    const std::function<int()> binds[] = {
        [&] { return addStream<int>(streams, Param::kType, type); },
        [&] { return addStream<Orvane::Vector2<double>>(streams, Param::kPosition, position); },
        [&] { return addStream<double>(streams, Param::kSize, size); },
        [&] { return addStream<double>(streams, Param::kScale, scale, percent); },
        [&] { return addStream<int>(streams, Param::kSides, sides); },
        [&] { return addStream<double>(streams, Param::kStarness, starness, percent); },
        [&] { return addStream<double>(streams, Param::kInnerRadius, innerRadius, percent); },
        [&] { return addStream<double>(streams, Param::kCentralAngle, centralAngle, percent); },
        [&] { return addStream<double>(streams, Param::kAlignment, alignment, percent); },
        [&] { return addStream<double>(streams, Param::kPhase, phase, radians); },
        [&] { return addStream<double>(streams, Param::kPower, power); },
        [&] { return addStream<bool>(streams, Param::kInvert, invert); },
        [&] { return addStream<int>(streams, Param::kFillStroke, fillStroke); },
        [&] { return addStream<Orvane::Color<float>>(streams, Param::kFillColor, fillColor); },
        [&] { return addStream<Orvane::Color<float>>(streams, Param::kStrokeColor, strokeColor); },
        [&] { return addStream<double>(streams, Param::kStrokeWidth, strokeWidth); },
        [&] { return addStream<double>(streams, Param::kOpacity, opacity, percent); },
        [&] { return addWipeStreams(streams, Param::kWipeFirst, parameters.wipe); },
        [&] { return addSettingsStreams(streams, Param::kSettings + 1, settings); },
    };
    // The first non-zero error stops the loop. Streams bound before it stay in `streams` and are
    // released by the destructor.
    for (const auto& bind : binds) {
        if (const int err = bind()) return err;
    }
    return A_Err_NONE;
}

// refresh updates every stream at t and reports visibility. An error is returned as is, and an
// invisible atom returns 0 without drawing. drawOfType then picks the draw method that matches
// `type`.
int Atom::draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp, Common::DynamicParameters dp,
               const Common::StaticParameters& sp) {
    // Starts false so that nothing is drawn unless refresh sets it.
    bool visible = false;
    if (const int err = refresh(t, streams, parameters.wipe, visible); err || !visible) return err;
    return Common::drawOfType(*this, type, m, tp, dp, sp);
}

// Each of the four entry points is one of the two bodies with the texture flag fixed.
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

// On the texture path the centre and lengths come from the texture placers, which take no sp for
// the length. k = scale × graphic scale: with Scale 100% and a graphic scale of 0.5, k is 0.5. k
// is handed back so that the stroke width is scaled by the same factor.
bool Atom::placePolygon(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                        const Common::StaticParameters& sp, double& k) {
    startBlock(parameters, sp);
    parameters.center = texture ? placeTexturePoint(position, m, sp) : placePoint(position, m, sp);
    k = scale * tp.graphicScale;
    parameters.size = texture ? placeTextureLength(size, k) : placeLength(size, k, sp);
    // The drawers take the size as a diameter: a negative one would turn the outline half
    // a turn and invert its bound box, so it draws nothing, as a graphic scale of 0 does.
    if (!(parameters.size >= kMinSize)) return false;
    // The corner count is stored before the check, but the callers draw nothing when false comes
    // back.
    parameters.vertexCount = sides;
    return sides >= kMinSides;
}

int Atom::drawNormalOn(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                       const Common::DynamicParameters& dp, const Common::StaticParameters& sp) {
    // Filled by placePolygon and reused for the stroke width.
    double k = 0.0;
    // No extent or too few corners is not an error: the draw returns A_Err_NONE.
    if (!placePolygon(texture, m, tp, sp, k)) return A_Err_NONE;
    // Starness and Inner Radius arrive as fractions, already converted from percent by their
    // streams.
    parameters.starDepth = starness;
    parameters.holeRatio = innerRadius;
    // An outline without width is never handed to the drawer.
    if (parameters.holeRatio > kMaxHoleRatio) return A_Err_NONE;
    // The drawn fraction of the turn, so a Central Angle of 50% draws half the outline.
    parameters.completion = centralAngle;
    if (parameters.completion < kMinCompletion) return A_Err_NONE;
    // mirrorAngle may still change this below, on the flat path only.
    parameters.sweepStart = alignment;
    parameters.drawMode = fillStroke;
    // Both colours are worked out at once from the atom's colours, the dynamic record, the
    // settings and sp.
    instanceColors(parameters.fillColor, parameters.strokeColor, fillColor, strokeColor, dp, settings, sp);
    // The stroke width is scaled by the same k as the size, so the stroke keeps its proportion to
    // the polygon.
    parameters.strokeWidth = texture ? placeTextureLength(strokeWidth, k) : placeLength(strokeWidth, k, sp);
    // When instanceOpacity reports false, this copy is skipped without an error.
    if (!instanceOpacity(opacity, tp, parameters.opacity)) return A_Err_NONE;

    // The flat path mirrors the phase and the sweep start by the transform's flips, then adds the
    // rotation.
    double angle = phase;
    // On a sprite's plane the texture drawer maps the mirrored frame itself.
    if (!texture) mirrorAngle(angle, parameters.sweepStart, tp);
    // The start angle includes the rotation, and the rotation is also passed on by itself.
    parameters.startAngle = angle + tp.rotation;
    parameters.rotation = tp.rotation;
    // The texture path returns before setFlips, so flips are set only for the flat drawer.
    if (texture) return execute(drawers_.normalTexture, parameters, sp);
    setFlips(parameters, tp);
    return execute(drawers_.normal, parameters, sp);
}

int Atom::drawFadedOn(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                      const Common::DynamicParameters& dp, const Common::StaticParameters& sp) {
    double k = 0.0;
    if (!placePolygon(texture, m, tp, sp, k)) return A_Err_NONE;
    // The soft edge needs no width of its own: a full core is handed on.
    parameters.holeRatio = innerRadius;
    // The fade exponent and the inversion apply only on this path.
    parameters.fadePower = power;
    parameters.invert = invert;
    // Only the fill colour is used: a faded polygon has no stroke.
    parameters.fillColor = instanceFill(fillColor, dp, settings, sp);
    if (!instanceOpacity(opacity, tp, parameters.opacity)) return A_Err_NONE;

    double angle = phase;
    // This is the two-argument mirror, since a faded polygon has no sector and so no sweep start
    // to mirror.
    if (!texture) mirrorAngle(angle, tp);
    parameters.startAngle = angle + tp.rotation;
    parameters.rotation = tp.rotation;
    if (texture) return execute(drawers_.fadedTexture, parameters, sp);
    setFlips(parameters, tp);
    return execute(drawers_.faded, parameters, sp);
}

}  // namespace PolygonAtom
