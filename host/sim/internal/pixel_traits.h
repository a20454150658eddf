// Per-pixel-type facts shared by the host's pixel code: depth, full scale and the
// one rounding rule from a normalised channel (0..1) to a stored channel.
#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "sim/world.h"

namespace Sim {

template <typename Pixel>
constexpr BitDepth depthOfPixel() {
    if constexpr (std::is_same_v<Pixel, PF_Pixel16>) return BitDepth::Sixteen;
    else if constexpr (std::is_same_v<Pixel, PF_PixelFloat>) return BitDepth::Float;
    else return BitDepth::Eight;
}

template <typename Pixel>
constexpr double fullScale() {
    if constexpr (std::is_same_v<Pixel, PF_Pixel16>) return 32768.0;
    else if constexpr (std::is_same_v<Pixel, PF_PixelFloat>) return 1.0;
    else return 255.0;
}

template <typename Pixel>
using ChannelOf = decltype(Pixel{}.alpha);

// Integer channels: clamp(floor(v * full + 0.5), 0, full), NaN as 0; float: (float)v, NaN as 0.
template <typename Pixel>
ChannelOf<Pixel> storeChannel(double v) {
    if constexpr (std::is_same_v<Pixel, PF_PixelFloat>) {
        return std::isnan(v) ? 0.0f : static_cast<float>(v);
    } else {
        // The rule without a call to floor per channel: below 1 (and NaN) floors or clamps to 0, from the full
        // scale on clamps to it, and in between truncating a positive value is flooring it.
        const double scaled = v * fullScale<Pixel>() + 0.5;
        if (!(scaled >= 1.0)) return 0;
        if (scaled >= fullScale<Pixel>()) return static_cast<ChannelOf<Pixel>>(fullScale<Pixel>());
        return static_cast<ChannelOf<Pixel>>(scaled);
    }
}

template <typename Pixel>
Pixel storePixel(double alpha, double red, double green, double blue) {
    return {storeChannel<Pixel>(alpha), storeChannel<Pixel>(red), storeChannel<Pixel>(green), storeChannel<Pixel>(blue)};
}

}  // namespace Sim
