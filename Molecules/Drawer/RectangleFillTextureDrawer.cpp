/*
 * Draws a filled rectangle in perspective. Each local sample's alpha is the fill alpha (the
 * opacity) times the thinness factor and both edge ramps. Samples with a positive alpha go to
 * finishSample with the wipe.
 */
#include "Drawer/RectangleFillTextureDrawer.h"

namespace Drawer {

template <typename Pixel>
PF_Err RectangleFillTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color fill = params->fillColor;
    const double thin = sizeFactor();
    drawSamples<Pixel>(band, [&](double lx, double ly) {
        const Local p = localAt(lx, ly);
        const float a = static_cast<float>(fill.alpha * (thin * ramp(halfSize.x - p.u) * ramp(halfSize.y - p.v)));
        // Written as a negated test so that a NaN alpha also gives an empty colour.
        if (!(a > 0.0f)) return Color();
        return finishSample<WipeProduct::Double>(fill, a, lx, ly);
    });
    return PF_Err_NONE;
}

template PF_Err RectangleFillTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleFillTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleFillTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
