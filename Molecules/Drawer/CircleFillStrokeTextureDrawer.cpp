/*
 * Draws a disc or ring with its strokes in perspective. drawSamples calls sample with local-frame
 * coordinates. Each sample takes the fill alone where it is solid, and otherwise the fill laid
 * over the stroke, before finishSample applies the wipe.
 */
#include "Drawer/CircleFillStrokeTextureDrawer.h"

#include <cmath>

namespace Drawer {

template <typename Pixel>
PF_Err CircleFillStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    // prepare is not used: the base stays the plain opacity and fillCap enters through F. The
    // colour keeps the opacity in its alpha.
    const Prepared fill{params->fillColor, params->fillColor.alpha};
    const Color stroke = params->strokeColor;
    drawSamples<Pixel>(band, [&](double lx, double ly) { return sample(fill, stroke, lx, ly); });
    return PF_Err_NONE;
}

// The stroke band spans the whole ring and the fill covers its middle; a combined alpha of 0 gives a sample of
// zero weight.
CircleFillStrokeTextureDrawer::Color CircleFillStrokeTextureDrawer::sample(const Prepared& fill, const Color& stroke,
                                                                           double lx, double ly) const {
    const double d2 = lx * lx + ly * ly;
    if (d2 < ring.strokeInnerReject || d2 > ring.strokeOuterReject) return {};
    const double d = std::sqrt(d2);
    const double F = ring.fillCap * ramp(ring.r - d) * ramp(d - ring.h);
    if (F > kSolidFill) {
        // For example, with F = 1 and opacity 0.5 the sample's alpha is 0.5.
        return finishSample<WipeProduct::Double>(fill.colour, static_cast<float>(F * fill.base), lx, ly);
    }
    const double S = ring.strokeCap * ramp(ring.outerStroke - d) * ramp(d - ring.innerStroke);
    const Color combined = fillOverStrokeSample(fill.colour, stroke, static_cast<float>(F), static_cast<float>(S));
    // The combined alpha is scaled by the opacity only here, since fillOverStrokeSample gets F and
    // S without it.
    return finishSample<WipeProduct::Double>(combined, fill.base * combined.alpha, lx, ly);
}

template PF_Err CircleFillStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleFillStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleFillStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
