/*
 * Draws one layer mask as a stroke through the Path atom's own transform. init binds the shared
 * shape streams, then this atom's streams, then the stroke streams, and returns the first error.
 * At each draw, drawOn picks the mask slot, checks the mask out at t and fills the drawer block
 * with the mask, its scales and its transform. It then prepares the stroke and runs the drawer
 * chosen by texture and fade.
 */
#include "Atom/PathAtom.h"

#include <cmath>
#include <functional>
#include <utility>

#include "Drawer/PathDrawer.h"
#include "Drawer/PathTextureDrawer.h"

namespace PathAtom {

using Common::Units::percent;
using Common::Units::radians;

// Plain, faded, textured and faded textured drawers, in the order the Drawers type lists them.
Drawers standardDrawers() {
    return {Drawer::PathDrawer::execute, Drawer::FadedPathDrawer::execute, Drawer::PathTextureDrawer::execute,
            Drawer::FadedPathTextureDrawer::execute};
}

Atom::Atom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
           std::shared_ptr<Orvane::EffectHandle> effect_, Drawers drawers)
    : StrokeAtom(pluginId_, inData_, suites_, std::move(effect_), std::move(drawers)) {}

// The shared shape streams come first, and an error from them stops init.
int Atom::init() {
    if (const int err = initShape(Param::kMoleculeId, Param::kRepeaterBase, Param::kOn)) return err;
    using V = Orvane::Vector2<double>;
    const std::function<int()> binds[] = {
        [&] { return addStream<int>(streams, Param::kType, type); },
        [&] { return addStream<int>(streams, Param::kPath, pathIndex, [](int v) { return v - 1; }); },
        [&] { return addStream<V>(streams, Param::kAnchorPoint, anchorPoint); },
        [&] { return addStream<V>(streams, Param::kPosition, position); },
        [&] { return addStream<double>(streams, Param::kPathScale, pathScale, percent); },
        [&] { return addStream<double>(streams, Param::kPathRotation, pathRotation, radians); },
    };
    // The stroke streams are bound only when all of this atom's streams bound without error. The
    // "Path" popup is 1-based, so value 1 becomes slot 0.
    if (const int err = Common::firstError(binds)) return err;
    return bindStroke();
}

Orvane::Matrix3<double> Atom::pathTransform(const Orvane::Matrix3<double>& m,
                                            const Common::StaticParameters& sp) const {
    // The rotation and scale are folded into one 2×2 block: rotation 0 with scale 2 gives c = 2
    // and s = 0.
    const double c = std::cos(pathRotation) * pathScale;
    const double s = std::sin(pathRotation) * pathScale;
    const Orvane::Vector2<double> a(anchorPoint.x * sp.downsample.x, anchorPoint.y * sp.downsample.y);
    const Orvane::Vector2<double> p(position.x * sp.downsample.x, position.y * sp.downsample.y);
    Orvane::Matrix3<double> path;
    path[0][0] = c;
    path[0][1] = s;
    path[1][0] = -s;
    path[1][1] = c;
    // The translation is the position minus the turned, scaled anchor, so the anchor lands on the
    // position. With anchor (50,50), position (100,100), rotation 0, scale 1 and no downsample, it
    // is (50,50). Points are row vectors, so path * m applies this transform before m.
    path[2][0] = p.x - (a.x * c - a.y * s);
    path[2][1] = p.y - (a.x * s + a.y * c);
    return path * m;
}

int Atom::drawOn(double t, bool texture, bool faded, const Orvane::Matrix3<double>& m,
                 const Common::TransformParameters& tp, const Common::DynamicParameters& dp,
                 const Common::StaticParameters& sp) {
    // A slot out of range, such as -1 from popup value 0, or an empty slot draws nothing and
    // reports no error.
    if (pathIndex < 0 || pathIndex >= static_cast<int>(sp.paths.size())) return A_Err_NONE;
    const std::unique_ptr<Common::Mask>& slot = sp.paths[pathIndex];
    if (!slot) return A_Err_NONE;
    // A failed check-out still fills the block; only the drawer waits for a good one.
    const int checkedOut = slot->update(t);

    // The block points at the slot's owning pointer, so it depends on sp.paths outliving the draw.
    startBlock(parameters, sp);
    parameters.mask = &slot;
    // Mask lengths come in the command's downsampled units, so the spacing needs no render
    // scale of its own.
    parameters.lengthScale = hostFabs(tp.graphicScale * pathScale);
    // Dividing by scaleX takes the horizontal layer scale back out of the point size.
    parameters.pointScale = hostFabs(tp.graphicScale / tp.scaleX);
    parameters.transform = pathTransform(m, sp);
    parameters.downsample = sp.downsample;
    // When the stroke is not prepared, the check-out result is returned: 0 means nothing is drawn
    // and no error is raised. A failed check-out returns its error before the drawer runs.
    if (!prepareStroke(texture, faded, tp, dp, sp) || checkedOut) return checkedOut;
    return execute(texture, faded, sp);
}

}  // namespace PathAtom
