/*
 * Runs the flat HLS leaf. Each visible sample, with its scaled alpha, is converted to a float
 * colour, passed through adjustHls with the block's shift and converted back to the depth, then
 * lit when shading is on.
 */
#include "Drawer/LayerHlsDrawer.h"

#include "Drawer/LayerColour.h"

namespace Drawer {

template <typename Pixel>
PF_Err LayerHlsDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Orvane::Color<float> shift = params->color;
    const bool shading = params->shading;
    const Orvane::Color<float> light = params->lightColor;
    return drawBand<Pixel>(band, [shift, shading, light](Pixel& sample, AlphaOf<Pixel> alpha) {
        if (!DepthOf<Pixel>::visible(alpha)) return false;
        // The conversion back to the depth comes before the light, so at integer depths litChannel
        // clamps and truncates the lit value.
        sample = Orvane::toPixel<Pixel>(adjustHls(Orvane::toColor(withAlpha(sample, alpha)), shift));
        if (shading) applyLight(sample, light);
        return true;
    });
}

template PF_Err LayerHlsDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err LayerHlsDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err LayerHlsDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
