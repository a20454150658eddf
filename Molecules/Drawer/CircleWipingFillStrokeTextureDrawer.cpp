/*
 * Draws an arc's fill over its strokes in perspective. filterMain builds the fill and stroke
 * colours once per band, and drawSamples calls sample for each local-frame point (lx, ly). Sample
 * rejects points outside the stroke's squared bounds and combines the fill and stroke coverage. It
 * then scales the result by the opacity.
 */
#include "Drawer/CircleWipingFillStrokeTextureDrawer.h"

#include <cmath>

#include "Drawer/ArcCoverage.h"

namespace Drawer {

template <typename Pixel>
PF_Err CircleWipingFillStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    // The base alpha is the fill's own alpha, uncapped, so it scales the combined colour's alpha
    // exactly once in sample.
    const Prepared fill{params->fillColor, params->fillColor.alpha};
    const Color stroke = params->strokeColor;
    drawSamples<Pixel>(band, [&](double lx, double ly) { return sample(fill, stroke, lx, ly); });
    return PF_Err_NONE;
}

// No shortcut for a fully covered fill here.
CircleWipingFillStrokeTextureDrawer::Color CircleWipingFillStrokeTextureDrawer::sample(const Prepared& fill,
                                                                                       const Color& stroke, double lx,
                                                                                       double ly) const {
    const double d2 = lx * lx + ly * ly;
    // Comparing squared distances with the reject bounds avoids a root for points clearly inside
    // or outside the stroke.
    if (d2 < ring.strokeInnerReject || d2 > ring.strokeOuterReject) return {};
    const FillStrokeCoverage coverage = arcFillStrokeCoverage(ring, arc, lx, ly, std::sqrt(d2));
    const Color combined = fillOverStrokeSample(fill.colour, stroke, static_cast<float>(coverage.fill),
                                                static_cast<float>(coverage.stroke));
    const float a = fill.base * combined.alpha;
    // A product that is zero or NaN fails this test and returns the empty colour.
    if (!(a > 0.0f)) return {};
    return finishSample<WipeProduct::Double>(combined, a, lx, ly);
}

// Explicit instances for the three pixel depths.
template PF_Err CircleWipingFillStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingFillStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingFillStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
