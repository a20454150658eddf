/*
 * Draws a filled and stroked rectangle in perspective. For each local sample point from
 * drawSamples, it computes the fill coverage from the rectangle's box and the stroke coverage from
 * the box grown by the stroke width. It merges them fill over stroke, scales the result by the
 * fill alpha and passes it to finishSample with the wipe.
 */
#include "Drawer/RectangleFillStrokeTextureDrawer.h"

#include "Drawer/CornerTexture.h"

namespace Drawer {

// The stroke also lies under the inside, where the fill hides it.
template <typename Pixel>
PF_Err RectangleFillStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color fill = params->fillColor;
    const Color stroke = params->strokeColor;
    const double thinFill = sizeFactor();
    const double thinStroke = strokeFactor();
    const double width = params->strokeWidth;
    drawSamples<Pixel>(band, [&](double lx, double ly) {
        const Local p = localAt(lx, ly);
        const auto fa = static_cast<float>(thinFill * box(p, 0.0));
        const auto sa = static_cast<float>(thinStroke * box(p, width));
        const Color combined = fillOverStrokeSample(fill, stroke, fa, sa);
        // The fill alpha holds the opacity that the constructor wrote into it, so this line scales
        // the merged sample by the opacity.
        const float a = combined.alpha * fill.alpha;
        // The negated test also returns an empty colour when a is NaN.
        if (!(a > 0.0f)) return Color();
        return finishSample<WipeProduct::Double>(combined, a, lx, ly);
    });
    return PF_Err_NONE;
}

template PF_Err RectangleFillStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleFillStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleFillStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
