/*
 * Samples the strokes of a disc or ring in perspective. drawSamples passes local-frame coordinates
 * to sample, which rejects by squared distance. It then picks the same three bands as the flat
 * stroke drawer and hands any non-zero coverage to finishSample for the wipe.
 */
#include "Drawer/CircleStrokeTextureDrawer.h"

#include <cmath>

namespace Drawer {

template <typename Pixel>
PF_Err CircleStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    // prepare folds strokeCap into both the base and the colour's alpha.
    const Prepared stroke = prepare(params->strokeColor, ring.strokeCap);
    drawSamples<Pixel>(band, [&](double lx, double ly) { return sample(stroke, lx, ly); });
    return PF_Err_NONE;
}

CircleStrokeTextureDrawer::Color CircleStrokeTextureDrawer::sample(const Prepared& stroke, double lx, double ly) const {
    const double d2 = lx * lx + ly * ly;
    if (d2 < ring.strokeInnerReject || d2 > ring.strokeOuterReject) return {};
    const double d = std::sqrt(d2);
    double coverage;
    // Each branch is strokeBands scaled by the base.
    if (ring.thin) {
        coverage = stroke.base * ramp(ring.outerStroke - d) * ramp(d - ring.innerStroke);
    } else if (d > ring.r - 0.5) {
        coverage = stroke.base * ramp(ring.outerStroke - d) * ramp(d - ring.r);
    } else if (d < ring.holeOuter) {
        coverage = stroke.base * ramp(ring.h - d) * ramp(d - ring.innerStroke);
    } else {
        return {};  // the ring's body
    }
    const float a = static_cast<float>(coverage);
    // A coverage of 0 gives an empty sample instead of a finished one with no alpha; the negated
    // test also rejects NaN.
    if (!(a > 0.0f)) return {};
    return finishSample<WipeProduct::Float>(stroke.colour, a, lx, ly);
}

template PF_Err CircleStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
