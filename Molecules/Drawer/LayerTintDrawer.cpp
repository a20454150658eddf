#include "Drawer/LayerTintDrawer.h"

namespace Drawer {

namespace {

// c x T at the depth: integers rounded down (8 bits by 255, 16 bits by 2^15), float as it is.
template <typename Pixel>
typename Orvane::PixelTraits<Pixel>::Channel tinted(typename Orvane::PixelTraits<Pixel>::Channel c,
                                                    typename Orvane::PixelTraits<Pixel>::Channel tint) {
    using Channel = typename Orvane::PixelTraits<Pixel>::Channel;
    if constexpr (std::is_same_v<Pixel, PF_Pixel>) {
        return static_cast<Channel>(c * tint / 255);
    } else if constexpr (std::is_same_v<Pixel, PF_Pixel16>) {
        return static_cast<Channel>((c * tint) >> 15);
    } else {
        return c * tint;
    }
}

}  // namespace

// Every pixel that passed the sample-alpha test is blended, also one whose scaled alpha truncated to 0.
template <typename Pixel>
PF_Err LayerTintDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Pixel tint = sourcePixel<Pixel>(params->color);
    return drawBand<Pixel>(band, [tint](Pixel& sample, AlphaOf<Pixel> alpha) {
        sample = withAlpha(sample, alpha);
        sample.red = tinted<Pixel>(sample.red, tint.red);
        sample.green = tinted<Pixel>(sample.green, tint.green);
        sample.blue = tinted<Pixel>(sample.blue, tint.blue);
        return true;
    });
}

template PF_Err LayerTintDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err LayerTintDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err LayerTintDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
