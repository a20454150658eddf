/*
 * Paints the layer image's alpha, after opacity and wipe, in the block's colour for the flat fill
 * leaf. The sampled colour is discarded, and only the alpha passed in by drawBand replaces the
 * fill's own alpha.
 */
#include "Drawer/LayerFillDrawer.h"

#include "Drawer/LayerColour.h"

namespace Drawer {

// The fill colour is converted to the depth and lit once per band.
template <typename Pixel>
PF_Err LayerFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    Pixel fill = sourcePixel<Pixel>(params->color);
    // Every drawn pixel takes this one colour, so lighting it here matches lighting each pixel.
    if (params->shading) applyLight(fill, params->lightColor);
    return drawBand<Pixel>(band, [fill](Pixel& sample, AlphaOf<Pixel> alpha) {
        // A pixel whose scaled alpha truncated to 0 is left unblended.
        if (!DepthOf<Pixel>::visible(alpha)) return false;
        sample = withAlpha(fill, alpha);
        return true;
    });
}

template PF_Err LayerFillDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err LayerFillDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err LayerFillDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
