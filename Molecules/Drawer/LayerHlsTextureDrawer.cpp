/*
 * Gives the texture loop a colour step that passes each sampled float colour through adjustHls
 * with the block's shift. The loop then lights the result and sets its alpha.
 */
#include "Drawer/LayerHlsTextureDrawer.h"

#include "Drawer/LayerColour.h"

namespace Drawer {

template <typename Pixel>
PF_Err LayerHlsTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color shift = params->color;
    return drawBand<Pixel>(band, [shift](const Color& c) { return adjustHls(c, shift); });
}

template PF_Err LayerHlsTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err LayerHlsTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err LayerHlsTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
