/*
 * Gives the texture loop a colour step that ignores the sampled colour and returns the block's
 * colour. drawBand then lights that colour when shading is on and replaces its alpha with the
 * sample's scaled alpha.
 */
#include "Drawer/LayerFillTextureDrawer.h"

namespace Drawer {

template <typename Pixel>
PF_Err LayerFillTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color fill = params->color;
    return drawBand<Pixel>(band, [fill](const Color&) { return fill; });
}

template PF_Err LayerFillTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err LayerFillTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err LayerFillTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
