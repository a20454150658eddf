// The colour operations of the layer drawers on samples and pixels: the light product and the HLS adjustment.
#pragma once

#include "Drawer/Drawer.h"
#include "orvane/colorsys.h"

namespace Drawer {

// A channel times a light multiplier in single precision: integer depths clamp to the full scale and truncate,
// float keeps the product.
template <typename Pixel>
typename Orvane::PixelTraits<Pixel>::Channel litChannel(typename Orvane::PixelTraits<Pixel>::Channel c, float light) {
    using Channel = typename Orvane::PixelTraits<Pixel>::Channel;
    const float v = c * light;
    if constexpr (std::is_same_v<Pixel, PF_PixelFloat>) {
        return v;
    } else {
        constexpr float kFull = Orvane::PixelTraits<Pixel>::fullScale;
        if (!(v > 0.0f)) return 0;
        return v > kFull ? static_cast<Channel>(kFull) : static_cast<Channel>(v);
    }
}

// Red, green and blue of the pixel times the light's.
template <typename Pixel>
void applyLight(Pixel& p, const Orvane::Color<float>& light) {
    p.red = litChannel<Pixel>(p.red, light.red);
    p.green = litChannel<Pixel>(p.green, light.green);
    p.blue = litChannel<Pixel>(p.blue, light.blue);
}

// The colour with its hue shifted by shift.red degrees and its lightness and saturation scaled by shift.green and
// shift.blue, through HLS in single precision; the lightness and saturation are clamped to [0, 1] on the way back.
inline Orvane::Color<float> adjustHls(const Orvane::Color<float>& rgb, const Orvane::Color<float>& shift) {
    Orvane::Color<float> hls = Orvane::Colorsys::rgbToHls(rgb);
    hls.red += shift.red;
    hls.green *= shift.green;
    hls.blue *= shift.blue;
    return Orvane::Colorsys::hlsToRgb(hls);
}

}  // namespace Drawer
