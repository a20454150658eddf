/*
 * Draws an arc's strokes in perspective. filterMain prepares the stroke colour capped by
 * ring.strokeCap. For each local point, sample returns that colour with its stroke coverage as
 * alpha, or the empty colour.
 */
#include "Drawer/CircleWipingStrokeTextureDrawer.h"

#include <cmath>

#include "Drawer/ArcCoverage.h"

namespace Drawer {

template <typename Pixel>
PF_Err CircleWipingStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Prepared stroke = prepare(params->strokeColor, ring.strokeCap);
    drawSamples<Pixel>(band, [&](double lx, double ly) { return sample(stroke, lx, ly); });
    return PF_Err_NONE;
}

CircleWipingStrokeTextureDrawer::Color CircleWipingStrokeTextureDrawer::sample(const Prepared& stroke, double lx,
                                                                               double ly) const {
    const double d2 = lx * lx + ly * ly;
    // Points outside the squared reject bounds return before any root or coverage is computed.
    if (d2 < ring.strokeInnerReject || d2 > ring.strokeOuterReject) return {};
    const float a = static_cast<float>(stroke.base * arcStrokeCoverage(ring, arc, lx, ly, std::sqrt(d2)));
    // A zero or NaN alpha yields the empty colour, whereas the direct stroke drawer still paints a
    // zero alpha.
    if (!(a > 0.0f)) return {};
    return finishSample<WipeProduct::Double>(stroke.colour, a, lx, ly);
}

// Explicit instances for the three pixel depths.
template PF_Err CircleWipingStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
