/*
 * Draws only the stroke band of a flat cross. Each pixel's coverage comes from
 * CrossShape::strokeBand for the cap style, times the thinness factor and the stroke colour's
 * alpha, which holds the opacity.
 */
#include "Drawer/CrossStrokeDrawer.h"

namespace Drawer {

template <typename Pixel>
PF_Err CrossStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    // Strokes narrower than a pixel draw fainter.
    const double thin = std::clamp(strokeWidth, 0.0, 1.0);
    withCaps([&](auto roundCaps) {
        forEachPixel<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, const Local& p) {
            // decltype(roundCaps)::value turns the true_type or false_type that withCaps passes
            // into the template's bool.
            const double c = strokeBand<decltype(roundCaps)::value>(p);
            painter.paint(dst, x, y, colour, Depth::toAlpha(c * thin * colour.alpha));
        });
    });
    return PF_Err_NONE;
}

template PF_Err CrossStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CrossStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CrossStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
