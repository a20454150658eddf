/*
 * Draws the fill over the stroke in perspective. Each sample puts the fill coverage at its local
 * point over the thinned stroke coverage, scales the result by the fill's alpha, then applies the
 * wipe and any depth colour.
 */
#include "Drawer/TriangleFillStrokeTextureDrawer.h"

#include "Drawer/CornerTexture.h"

namespace Drawer {

// The stroke also lies under the inside, where the fill hides it.
template <typename Pixel>
PF_Err TriangleFillStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color fill = params->fillColor;
    const Color stroke = params->strokeColor;
    const double thinStroke = strokeFactor();
    drawSamples<Pixel>(band, [&](double lx, double ly) {
        // With fill coverage 0.5 over full stroke coverage, c = 0.5 and the combined alpha is 1,
        // so the two layers close without a gap.
        const Color combined = fillOverStrokeSample(fill, stroke, static_cast<float>(inner(lx, ly)),
                                                    static_cast<float>(thinStroke * outer(lx, ly)));
        // Only the fill's alpha scales the pair; the stroke colour's alpha is replaced inside
        // `fillOverStrokeSample`.
        const float a = fill.alpha * combined.alpha;
        // A zero or NaN alpha returns an empty colour, which weighs nothing in the pixel's mean.
        if (!(a > 0.0f)) return Color();
        return finishSample<WipeProduct::Double>(combined, a, lx, ly);
    });
    return PF_Err_NONE;
}

template PF_Err TriangleFillStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleFillStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleFillStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
