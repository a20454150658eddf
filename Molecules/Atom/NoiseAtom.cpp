/*
 * Binds the Noise atom's parameters. The noise settings stream straight into the drawer block,
 * while the shape, size and colour values go to the atom's own fields; every stream is bound
 * whatever the shape. draw refreshes the streams at a time, then drawOn completes the block and
 * hands it to the flat drawer or the texture drawer. init must run before draw.
 */
#include "Atom/NoiseAtom.h"

#include <functional>
#include <utility>

#include "Atom/NoiseAtomParams.h"
#include "Atom/ParameterUnits.h"
#include "Drawer/NoiseTextureDrawer.h"

namespace NoiseAtom {

using Common::Units::percent;
using Common::Units::radians;
using namespace Param;

namespace {

// A circle's radius, or a rectangle's width or height, below this ends the draw with nothing
// drawn.
constexpr double kMinSize = 1e-6;

}  // namespace

// The default drawer pair: flat noise and noise on the sprite's plane.
Drawers Drawers::standard() { return {Drawer::NoiseDrawer::execute, Drawer::NoiseTextureDrawer::execute}; }

Atom::Atom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
           std::shared_ptr<Orvane::EffectHandle> effect_, Drawers drawers)
    : ShapeAtom(pluginId_, inData_, suites_, std::move(effect_)), drawers_(std::move(drawers)) {}

// Releases the streams that init bound.
Atom::~Atom() { Common::releaseLastFirst(streams); }

int Atom::init() {
    if (const int err = initShape(kMoleculeId, kRepeaterBase, kOn)) return err;
    Block& b = parameters;
    using V = Orvane::Vector2<double>;
    using C = Orvane::Color<float>;
    const std::function<int()> binds[] = {
        [&] { return addStream<V>(streams, kNoiseAnchorPoint, b.noiseAnchor); },
        [&] { return addStream<V>(streams, kNoisePosition, b.noisePosition); },
        [&] { return addStream<bool>(streams, kNoiseUniformScaling, b.noiseUniformScaling); },
        [&] { return addStream<double>(streams, kNoiseScaleX, b.noiseScaleX, percent); },
        [&] { return addStream<double>(streams, kNoiseScaleY, b.noiseScaleY, percent); },
        [&] { return addStream<double>(streams, kNoiseRotation, b.noiseRotation, radians); },
        [&] { return addStream<int>(streams, kNoiseOctaves, b.octaves); },
        [&] { return addStream<double>(streams, kNoiseContrast, b.contrast, percent); },
        [&] { return addStream<double>(streams, kNoiseBrightness, b.brightness, percent); },
        [&] { return addStream<double>(streams, kNoiseEvolution, b.evolution); },
        [&] { return addStream<double>(streams, kNoiseEvolutionCycle, b.evolutionCycle); },
        [&] { return addStream<int>(streams, kNoiseSeed, b.seed); },
        [&] { return addStream<V>(streams, kPosition, position); },
        [&] { return addStream<int>(streams, kShape, shape); },
        [&] { return addStream<double>(streams, kWidth, width); },
        [&] { return addStream<double>(streams, kHeight, height); },
        [&] { return addStream<double>(streams, kRadius, radius); },
        [&] { return addStream<double>(streams, kScale, scale, percent); },
        [&] { return addStream<double>(streams, kInnerRadius, innerRadius, percent); },
        [&] { return addStream<double>(streams, kPower, power); },
        [&] { return addStream<double>(streams, kPhase, phase, radians); },
        [&] { return addStream<C>(streams, kHighlightColor, highlightColor); },
        [&] { return addStream<double>(streams, kHighlightOpacity, highlightOpacity, percent); },
        [&] { return addStream<C>(streams, kShadowColor, shadowColor); },
        [&] { return addStream<double>(streams, kShadowOpacity, shadowOpacity, percent); },
        [&] { return addStream<double>(streams, kOpacity, opacity, percent); },
        [&] { return addWipeStreams(streams, kWipeFirst, b.wipe); },
        [&] { return addSettingsStreams(streams, kSettings + 1, settings); },
    };
    return Common::firstError(binds);
}

int Atom::draw(double t, const Orvane::Matrix3<double>& m, Common::TransformParameters tp,
               Common::DynamicParameters dp, const Common::StaticParameters& sp) {
    bool visible = false;
    // A refresh error is returned as it is; an invisible atom returns zero and draws nothing.
    if (const int err = refresh(t, streams, parameters.wipe, visible); err || !visible) return err;
    return drawOn(sp.spriteStaticParameters != nullptr, m, tp, dp, sp);
}

int Atom::drawOn(bool texture, const Orvane::Matrix3<double>& m, const Common::TransformParameters& tp,
                 const Common::DynamicParameters& dp, const Common::StaticParameters& sp) {
    Block& b = parameters;
    startBlock(b, sp);
    b.center = texture ? placeTexturePoint(position, m, sp) : placePoint(position, m, sp);
    b.shape = shape;
    // The texture path scales by the graphic scale alone, while placeLength also takes the static
    // parameters. Either result becomes the block's scale.
    const double f = texture ? placeTextureLength(scale, tp.graphicScale) : placeLength(scale, tp.graphicScale, sp);
    b.scale = f;
    if (shape == kCircle) {
        b.radius = f * radius;
        // The test is on the signed value, so a negative scaled radius also ends the draw.
        if (b.radius < kMinSize) return A_Err_NONE;
    } else if (shape == kRectangle) {
        // For example, a width of 400 and a height of 300 with f 0.5 become 200 and 150.
        b.width = width * f;
        if (b.width < kMinSize) return A_Err_NONE;
        b.height = f * height;
        if (b.height < kMinSize) return A_Err_NONE;
    }
    b.innerRadius = innerRadius;
    b.fadePower = power;
    instanceColors(b.highlightColor, b.shadowColor, highlightColor, shadowColor, dp, settings, sp);
    b.highlightOpacity = highlightOpacity;
    b.shadowOpacity = shadowOpacity;
    // instanceOpacity returning false ends the draw with nothing drawn.
    if (!instanceOpacity(opacity, tp, b.opacity)) return A_Err_NONE;

    double angle = phase;
    // On a sprite's plane the texture drawer maps the mirrored frame itself.
    if (!texture) mirrorAngle(angle, tp);
    b.phase = angle + tp.rotation;
    b.rotation = tp.rotation;
    // The texture drawer runs without flips; the flat path applies them first.
    if (texture) return execute(drawers_.texture, b, sp);
    setFlips(b, tp);
    return execute(drawers_.flat, b, sp);
}

}  // namespace NoiseAtom
