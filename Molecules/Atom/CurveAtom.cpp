/*
 * Builds the Curve atom. init binds the shape streams, "Type", the four points and then the shared
 * stroke rows. drawOn places the four points and spreads them about their mean by |graphicScale /
 * scaleX|. It then lets the stroke base prepare the block and run the drawer chosen by the texture
 * and faded flags.
 */
#include "Atom/CurveAtom.h"

#include <utility>

#include "Drawer/CurveDrawer.h"
#include "Drawer/CurveTextureDrawer.h"

namespace CurveAtom {

Drawers standardDrawers() {
    // The drawers are listed as flat, faded flat, texture and faded texture.
    return {Drawer::CurveDrawer::execute, Drawer::FadedCurveDrawer::execute, Drawer::CurveTextureDrawer::execute,
            Drawer::FadedCurveTextureDrawer::execute};
}

Atom::Atom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
           std::shared_ptr<Orvane::EffectHandle> effect_, Drawers drawers)
    : StrokeAtom(pluginId_, inData_, suites_, std::move(effect_), std::move(drawers)) {}

int Atom::init() {
    if (const int err = initShape(Param::kMoleculeId, Param::kRepeaterBase, Param::kOn)) return err;
    if (const int err = addStream<int>(streams, Param::kType, type)) return err;
    // The points bind at kPoint1 + k, that is indices 3 to 6, and the first error stops the loop.
    for (int k = 0; k < 4; ++k) {
        if (const int err = addStream<Orvane::Vector2<double>>(streams, Param::kPoint1 + k, points[k])) return err;
    }
    return bindStroke();
}

int Atom::drawOn(double, bool texture, bool faded, const Orvane::Matrix3<double>& m,
                 const Common::TransformParameters& tp, const Common::DynamicParameters& dp,
                 const Common::StaticParameters& sp) {
    startBlock(parameters, sp);
    Orvane::Vector2<double> mean;
    for (int k = 0; k < 4; ++k) {
        parameters.points[k] = texture ? placeTexturePoint(points[k], m, sp) : placePoint(points[k], m, sp);
        mean += parameters.points[k];
    }
    // Four points, so the mean is their sum times 0.25.
    mean = mean * 0.25;
    // The curve keeps its size under a mirrored or squeezed instance: only the graphic
    // scale's share of the x scale spreads it.
    const double k = hostFabs(tp.graphicScale / tp.scaleX);
    // With graphicScale equal to scaleX, for example 3 and 3, k is 1 and the placed points stay as
    // they are.
    for (auto& p : parameters.points) p = mean + (p - mean) * k;
    // A false result from prepareStroke means nothing is drawn, and the call still returns
    // success.
    if (!prepareStroke(texture, faded, tp, dp, sp)) return A_Err_NONE;
    return execute(texture, faded, sp);
}

}  // namespace CurveAtom
