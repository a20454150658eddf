// Per-pixel blend functions for 8-bit, 16-bit and float pixels: each takes the lower pixel (the backdrop) first
// and the upper pixel second, both straight, and returns the combined pixel. They are pure, so the drawers call
// them from many threads at once; a drawer looks its function up in the table once per band.
#pragma once

#include <array>

#include "orvane/blend/alpha_add.h"
#include "orvane/blend/color_modes.h"
#include "orvane/blend/composite.h"
#include "orvane/blend/depth.h"
#include "orvane/blend/mix.h"
#include "orvane/blend/normal.h"
#include "orvane/blend_index.h"

namespace Orvane {
namespace Blend {

template <typename Pixel>
PixelOnly<Pixel> normal(const Pixel& lower, const Pixel& upper) {
    // Both shortcuts run first, so over only sees non-zero alphas. The 8-bit over also returns the
    // upper pixel unchanged when its alpha is 255.
    return detail::withShortcuts(lower, upper, [](const Pixel& l, const Pixel& u) { return detail::over(l, u); });
}

template <typename Pixel>
PixelOnly<Pixel> add(const Pixel& lower, const Pixel& upper) {
    // The mixed sum is unclamped here; compositing clamps it. Example at 8 bits with both alphas
    // 255 and channels 200 and 100: B = 300, wL = wU = 0, k = 65025 and alpha 255, so (300·65025 /
    // 255) >> 8 = 298, which is clamped to 255.
    return detail::blendChannels<detail::Mix<Pixel>::add>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> multiply(const Pixel& lower, const Pixel& upper) {
    return detail::blendChannels<detail::Mix<Pixel>::multiply>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> screen(const Pixel& lower, const Pixel& upper) {
    return detail::blendChannels<detail::Mix<Pixel>::screen>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> overlay(const Pixel& lower, const Pixel& upper) {
    return detail::blendChannels<detail::Mix<Pixel>::overlay>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> hardlight(const Pixel& lower, const Pixel& upper) {
    // The integer hardlight is overlay with the channels swapped, so the upper channel picks the
    // branch.
    return detail::blendChannels<detail::Mix<Pixel>::hardlight>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> dodge(const Pixel& lower, const Pixel& upper) {
    return detail::blendChannels<detail::Mix<Pixel>::dodge>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> burn(const Pixel& lower, const Pixel& upper) {
    return detail::blendChannels<detail::Mix<Pixel>::burn>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> darken(const Pixel& lower, const Pixel& upper) {
    return detail::blendChannels<detail::Mix<Pixel>::darken>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> lighten(const Pixel& lower, const Pixel& upper) {
    return detail::blendChannels<detail::Mix<Pixel>::lighten>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> difference(const Pixel& lower, const Pixel& upper) {
    return detail::blendChannels<detail::Mix<Pixel>::difference>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> exclusion(const Pixel& lower, const Pixel& upper) {
    return detail::blendChannels<detail::Mix<Pixel>::exclusion>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> softlight(const Pixel& lower, const Pixel& upper) {
    // &softlight<float> names the colour-level template, because the pixel template of that name
    // drops out for float (PixelOnly<float> is no type). The false flag leaves float alphas
    // unclamped, unlike the HLS modes below.
    return detail::blendAsColours<Pixel, &softlight<float>, false>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> hue(const Pixel& lower, const Pixel& upper) {
    // The true flag holds float alphas to [0, 1] before the colour-level hue sees them.
    return detail::blendAsColours<Pixel, &hue<float>, true>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> saturation(const Pixel& lower, const Pixel& upper) {
    return detail::blendAsColours<Pixel, &saturation<float>, true>(lower, upper);
}

template <typename Pixel>
PixelOnly<Pixel> luminosity(const Pixel& lower, const Pixel& upper) {
    return detail::blendAsColours<Pixel, &luminosity<float>, true>(lower, upper);
}

// Not in the table.
template <typename Pixel>
PixelOnly<Pixel> alpha_add(const Pixel& lower, const Pixel& upper) {
    // Example at 8 bits with alphas 200 and 100: the sum 300 exceeds 255, so the weights are 155
    // and 100. Each channel is then min((155·cL + 100·cU) / 255, 255), and the alpha is clamped to
    // 255.
    return detail::withShortcuts(lower, upper, detail::alphaAdd<Pixel>);
}

// Each pixel template returns PixelOnly<Pixel>, which is Pixel for the three pixel types, so its
// address converts to this pointer type.
template <typename Pixel>
using Function = Pixel (*)(const Pixel& lower, const Pixel& upper);

// In the order of Index.
template <typename Pixel>
inline constexpr std::array<Function<Pixel>, kTableSize> kTable = {
    &normal<Pixel>,    &normal<Pixel>,   &add<Pixel>,       &multiply<Pixel>,   &screen<Pixel>,     &overlay<Pixel>,
    &softlight<Pixel>, &hardlight<Pixel>, &dodge<Pixel>,    &burn<Pixel>,       &darken<Pixel>,     &lighten<Pixel>,
    &difference<Pixel>, &exclusion<Pixel>, &hue<Pixel>,     &saturation<Pixel>, &luminosity<Pixel>,
};

// Any index: outside 0..16 (negative too) it is normal.
template <typename Pixel>
constexpr Function<Pixel> lookup(int index) noexcept {
    // Because the lookup is constexpr, a constant index resolves to its function at compile time.
    return kTable<Pixel>[tableSlot(index)];
}

}  // namespace Blend
}  // namespace Orvane
