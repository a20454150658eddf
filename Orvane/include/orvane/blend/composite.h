// Laying the upper pixel over the lower one with a mixed colour B where both are present; the shared frame of
// every blend mode but normal and alpha_add.
#pragma once

#include <algorithm>
#include <type_traits>

#include "orvane/blend/depth.h"
#include "orvane/color.h"

namespace Orvane {
namespace Blend {
namespace detail {

// Every blend starts so: over a transparent lower pixel the upper one is returned as it is, and a transparent
// upper pixel leaves the lower one.
template <typename Pixel, typename Blender>
Pixel withShortcuts(const Pixel& lower, const Pixel& upper, Blender blend) {
    if (lower.alpha == 0) {
        return upper;
    }
    if (upper.alpha == 0) {
        return lower;
    }
    return blend(lower, upper);
}

// Single precision, unclamped: the lower colour weighs aL - aL·aU, the upper aU - aL·aU, B the overlap aL·aU.
// Out is a float pixel or a Color<float>.
template <typename Out>
Out compositeFloat(const Color<float>& l, const Color<float>& u, const Color<float>& mixed) {
    const float k = l.alpha * u.alpha;
    const float wL = l.alpha - k;
    const float wU = u.alpha - k;
    const float alpha = u.alpha + wL;
    const auto channel = [&](float cL, float cU, float b) { return (cU * wU + cL * wL + b * k) / alpha; };
    return Out{alpha, channel(l.red, u.red, mixed.red), channel(l.green, u.green, mixed.green),
               channel(l.blue, u.blue, mixed.blue)};
}

// 8 and 16 bits: weights scaled by the full scale, the overlap share of the alpha divided by 2^kShift (256 at
// 8 bits, as specified), each channel truncated and clamped.
template <typename Pixel>
Pixel compositeInteger(const Color<Value<Pixel>>& l, const Color<Value<Pixel>>& u, const Color<Value<Pixel>>& mixed) {
    using V = Value<Pixel>;
    constexpr V kFull = Depth<Pixel>::kFull;
    constexpr int kShift = Depth<Pixel>::kShift;
    const V wL = (kFull - u.alpha) * l.alpha;
    const V wU = (kFull - l.alpha) * u.alpha;
    const V k = l.alpha * u.alpha;
    const V alpha = l.alpha + (wU >> kShift);  // at least aL, never 0
    const auto channelOf = [&](V cL, V cU, V b) {
        return channel<Pixel>(std::clamp<V>((cL * wL + cU * wU + b * k) / alpha >> kShift, 0, kFull));
    };
    return Pixel{channel<Pixel>(std::min(alpha, kFull)), channelOf(l.red, u.red, mixed.red),
                 channelOf(l.green, u.green, mixed.green), channelOf(l.blue, u.blue, mixed.blue)};
}

// A per-channel mode: mix(cL, cU) gives B for each colour channel.
template <auto mix, typename Pixel>
Pixel blendChannels(const Pixel& lower, const Pixel& upper) {
    return withShortcuts(lower, upper, [](const Pixel& lowerPixel, const Pixel& upperPixel) {
        const auto l = read(lowerPixel);
        const auto u = read(upperPixel);
        const decltype(l) mixed(0, mix(l.red, u.red), mix(l.green, u.green), mix(l.blue, u.blue));
        if constexpr (std::is_same_v<Pixel, PF_PixelFloat>) {
            return compositeFloat<PF_PixelFloat>(l, u, mixed);
        } else {
            return compositeInteger<Pixel>(l, u, mixed);
        }
    });
}

}  // namespace detail
}  // namespace Blend
}  // namespace Orvane
