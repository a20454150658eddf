/*
 * Multiplies each layer pixel's red, green and blue by the block's colour and keeps the pixel's
 * own alpha, for 8-bit, 16-bit and float pixels.
 */
#include "Drawer/LayerTintTextureDrawer.h"

namespace Drawer {

template <typename Pixel>
PF_Err LayerTintTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    // The tint is copied into the lambda, so every pixel of the band uses the same value. The
    // tint's alpha is never read: red 0.5 under a tint red of 0.5 becomes 0.25.
    const Color tint = params->color;
    return drawBand<Pixel>(band, [tint](const Color& c) {
        return Color(c.alpha, c.red * tint.red, c.green * tint.green, c.blue * tint.blue);
    });
}

template PF_Err LayerTintTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err LayerTintTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err LayerTintTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
