/*
 * Draws only the stroke band of a cross in perspective. Each local sample's coverage from
 * strokeBand, times thinStroke and the stroke alpha, goes to finishSample. Samples with no
 * coverage return an empty colour.
 */
#include "Drawer/CrossStrokeTextureDrawer.h"

namespace Drawer {

template <typename Pixel>
PF_Err CrossStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color stroke = params->strokeColor;
    const double thin = thinStroke();
    withCaps([&](auto roundCaps) {
        drawSamples<Pixel>(band, [&](double lx, double ly) {
            const double c = strokeBand<decltype(roundCaps)::value>(crossAt(lx, ly));
            const float a = stroke.alpha * static_cast<float>(thin) * static_cast<float>(c);
            // The negated test also sends a NaN alpha to the empty colour.
            if (!(a > 0.0f)) return Color();
            return finishSample<WipeProduct::Double>(stroke, a, lx, ly);
        });
    });
    return PF_Err_NONE;
}

template PF_Err CrossStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CrossStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CrossStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
