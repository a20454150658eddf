/*
 * Binds and draws an atom made of one shape of two lengths, for the rectangle block and the cross
 * block. init binds the shared shape streams, then any leading ones, then each own stream in
 * layout order from "Position". draw refreshes those streams at a time; when the atom is visible,
 * drawOn writes the block's center, extents, colours, stroke width, opacity and angle, then hands
 * the block to the flat or the texture drawer.
 */
#include "Atom/TurnedAtom.h"

#include <utility>

#include "Atom/ParameterUnits.h"
#include "Drawer/CrossDrawer.h"
#include "Drawer/RectangleDrawer.h"

namespace Common {

namespace {

// A placed extent below this makes drawOn return without drawing and without error.
constexpr double kMinSize = 1e-6;

// The block fields that take the two lengths.
std::array<double*, 2> extentsOf(Drawer::RectangleDrawerParameters& b) { return {&b.size.x, &b.size.y}; }
// The cross takes lengths[0] as its length and lengths[1] as its thickness, in the order of the
// two length parameters.
std::array<double*, 2> extentsOf(Drawer::CrossDrawerParameters& b) { return {&b.length, &b.thickness}; }

}  // namespace

template <typename Block>
TurnedAtom<Block>::TurnedAtom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
                              std::shared_ptr<Orvane::EffectHandle> effect_, TurnedLayout layout, Drawers drawers)
    : ShapeAtom(pluginId_, inData_, suites_, std::move(effect_)), layout_(layout), drawers_(std::move(drawers)) {}

template <typename Block>
TurnedAtom<Block>::~TurnedAtom() {
    releaseLastFirst(streams);
}

template <typename Block>
int TurnedAtom<Block>::init() {
    using Units::percent;
    using Units::radians;
    // An error from the shared shape set-up is returned before bindLeading or any stream below is
    // bound.
    if (const int err = initShape(1, layout_.repeaterBase, layout_.on)) return err;
    // Each own index is an offset from Position: with Position 4, the lengths are 5 and 6 and the
    // wipe group is 15, while p + 10, the wipe topic, binds no stream; "Settings" is skipped the
    // same way by starting after it.
    const int p = layout_.position;
    // The binders run in this order and the first nonzero error ends init; streams bound before it
    // stay in streams, which the destructor releases.
    const std::function<int()> binds[] = {
        [&] { return bindLeading(); },
        [&] { return addStream<Orvane::Vector2<double>>(streams, p, position); },
        [&] { return addStream<double>(streams, p + 1, lengths[0]); },
        [&] { return addStream<double>(streams, p + 2, lengths[1]); },
        [&] { return addStream<double>(streams, p + 3, scale, percent); },
        [&] { return addStream<double>(streams, p + 4, phase, radians); },
        [&] { return addStream<int>(streams, p + 5, fillStroke); },
        [&] { return addStream<Orvane::Color<float>>(streams, p + 6, fillColor); },
        [&] { return addStream<Orvane::Color<float>>(streams, p + 7, strokeColor); },
        [&] { return addStream<double>(streams, p + 8, strokeWidth); },
        [&] { return addStream<double>(streams, p + 9, opacity, percent); },
        [&] { return addWipeStreams(streams, p + 11, parameters.wipe); },
        [&] { return addSettingsStreams(streams, layout_.settings + 1, settings); },
    };
    for (const auto& bind : binds) {
        if (const int err = bind()) return err;
    }
    return A_Err_NONE;
}

template <typename Block>
int TurnedAtom<Block>::draw(double t, const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
                            const StaticParameters& sp) {
    bool visible = false;
    // When the atom is merely invisible, err is 0, so draw returns no error and draws nothing.
    if (const int err = refresh(t, streams, parameters.wipe, visible); err || !visible) return err;
    if (sp.spriteStaticParameters) return drawTexture(m, tp, dp, sp);
    return drawOn(false, m, tp, dp, sp);
}

template <typename Block>
int TurnedAtom<Block>::drawTexture(const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
                                   const StaticParameters& sp) {
    return drawOn(true, m, tp, dp, sp);
}

template <typename Block>
int TurnedAtom<Block>::drawOn(bool texture, const Orvane::Matrix3<double>& m, const TransformParameters& tp,
                              const DynamicParameters& dp, const StaticParameters& sp) {
    startBlock(parameters, sp);
    startShape();
    // The center goes through the texture placement on a sprite's plane, otherwise through the
    // layer placement by m.
    parameters.center = texture ? placeTexturePoint(position, m, sp) : placePoint(position, m, sp);
    // One factor serves every length below: a Scale of 0.5 and a graphic scale of 2 give k = 1, so
    // lengths keep their pixels.
    const double k = scale * tp.graphicScale;
    const auto place = [&](double length) {
        return texture ? placeTextureLength(length, k) : placeLength(length, k, sp);
    };
    const std::array<double*, 2> extents = extentsOf(parameters);
    // The second extent is not placed when the first already fails the test.
    for (int i = 0; i < 2; ++i) {
        *extents[i] = place(lengths[i]);
        // Signed, so a graphic scale of 0 or below draws nothing; not a number neither.
        if (!(*extents[i] >= kMinSize)) return A_Err_NONE;
    }
    parameters.drawMode = fillStroke;
    instanceColors(parameters.fillColor, parameters.strokeColor, fillColor, strokeColor, dp, settings, sp);
    // The stroke width is placed with the same factor, so it grows and shrinks with the shape.
    parameters.strokeWidth = place(strokeWidth);
    // A false result skips drawing without error.
    if (!instanceOpacity(opacity, tp, parameters.opacity)) return A_Err_NONE;

    double angle = phase;
    // On a sprite's plane the texture drawer maps the mirrored frame itself.
    if (!texture) mirrorAngle(angle, tp);
    // The instance's rotation is added after any mirroring of the phase and is also stored on its
    // own.
    parameters.angle = angle + tp.rotation;
    parameters.rotation = tp.rotation;
    // The texture form returns before setFlips, so only the flat drawer gets the instance's flips.
    if (texture) return execute(drawers_.texture, parameters, sp);
    setFlips(parameters, tp);
    return execute(drawers_.flat, parameters, sp);
}

// Explicit instantiations keep these template definitions in this file, linkable for both block
// types.
template class TurnedAtom<Drawer::RectangleDrawerParameters>;
template class TurnedAtom<Drawer::CrossDrawerParameters>;

}  // namespace Common
