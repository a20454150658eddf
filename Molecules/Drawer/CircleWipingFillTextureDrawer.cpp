/*
 * Draws an arc's fill in perspective. filterMain prepares the capped fill colour once per band,
 * and drawSamples calls sample for each local-frame point. Sample returns the empty colour
 * wherever the arc does not cover the point, and otherwise the fill with its coverage as alpha.
 */
#include "Drawer/CircleWipingFillTextureDrawer.h"

#include <cmath>

namespace Drawer {

template <typename Pixel>
PF_Err CircleWipingFillTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    // prepare folds ring.fillCap into the base alpha, so sample only multiplies by coverage.
    const Prepared fill = prepare(params->fillColor, ring.fillCap);
    drawSamples<Pixel>(band, [&](double lx, double ly) { return sample(fill, lx, ly); });
    return PF_Err_NONE;
}

// The Fill leaf's coverage times the angular coverage q, which ramps over one local pixel inside the straight
// edges; the cheap rejects come before the angle.
CircleWipingFillTextureDrawer::Color CircleWipingFillTextureDrawer::sample(const Prepared& fill, double lx,
                                                                           double ly) const {
    const double ax = std::fabs(lx);
    const double ay = std::fabs(ly);
    // Both absolute coordinates below the hole square put the point inside the hole.
    if (ax < ring.holeSquare && ay < ring.holeSquare) return {};
    const double d2 = ax * ax + ay * ay;
    if (d2 > ring.fillReject) return {};
    const double d = std::sqrt(d2);
    const CircleArc::Position position = arc.at(lx, ly, d);
    // A point at or beyond the half sweep, or with edge coverage e of zero or less, is uncovered;
    // e above 1 is clamped below.
    if (arc.halfSweep() <= position.delta || position.e <= 0.0) return {};
    const double q = position.e > 1.0 ? 1.0 : position.e;
    float a;
    // If either axis leaves the coverage open, the ramps on r - d and d - h decide it. Otherwise
    // the point is fully covered radially and only q scales the alpha.
    if (needsExactTest(ax) || needsExactTest(ay)) {
        a = static_cast<float>(fill.base * q * ramp(ring.r - d) * ramp(d - ring.h));
        // A zero or NaN alpha returns the empty colour.
        if (!(a > 0.0f)) return {};
    } else {
        a = static_cast<float>(fill.base * q);
    }
    return finishSample<WipeProduct::Double>(fill.colour, a, lx, ly);
}

// Explicit instances for the three pixel depths.
template PF_Err CircleWipingFillTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingFillTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingFillTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
