/*
 * Draws a rectangle's stroke in perspective. Each local sample's weight is the grown box times one
 * minus the plain box, times the thinness factor and the stroke alpha. Samples with a positive
 * weight go to finishSample with the wipe.
 */
#include "Drawer/RectangleStrokeTextureDrawer.h"

namespace Drawer {

// From half a local unit inside the edge the inner box is 1 and the sample weighs nothing.
template <typename Pixel>
PF_Err RectangleStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color stroke = params->strokeColor;
    const double thin = strokeFactor();
    const double width = params->strokeWidth;
    drawSamples<Pixel>(band, [&](double lx, double ly) {
        const Local p = localAt(lx, ly);
        // stroke.alpha is the opacity written by the constructor. A NaN product fails the test
        // below and yields an empty colour.
        const float a = static_cast<float>(stroke.alpha * (box(p, width) * thin * (1.0 - box(p, 0.0))));
        if (!(a > 0.0f)) return Color();
        return finishSample<WipeProduct::Double>(stroke, a, lx, ly);
    });
    return PF_Err_NONE;
}

template PF_Err RectangleStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
