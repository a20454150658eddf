/*
 * Fills the triangle in perspective: each sample's alpha is the fill alpha times the triangle's
 * coverage at its local point, then the wipe and any depth colour apply.
 */
#include "Drawer/TriangleFillTextureDrawer.h"

namespace Drawer {

template <typename Pixel>
PF_Err TriangleFillTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color fill = params->fillColor;
    drawSamples<Pixel>(band, [&](double lx, double ly) {
        const float a = static_cast<float>(fill.alpha * inner(lx, ly));
        // A zero or NaN alpha returns an empty colour, which adds nothing to the pixel's mean.
        if (!(a > 0.0f)) return Color();
        return finishSample<WipeProduct::Double>(fill, a, lx, ly);
    });
    return PF_Err_NONE;
}

template PF_Err TriangleFillTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleFillTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleFillTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
