// Additive-alpha mix: the alphas add up, the colours mix in proportion to them.
#pragma once

#include <algorithm>
#include <type_traits>

#include "orvane/blend/composite.h"
#include "orvane/blend/depth.h"

namespace Orvane {
namespace Blend {
namespace detail {

template <typename Pixel>
Pixel alphaAdd(const Pixel& lowerPixel, const Pixel& upperPixel) {
    using V = Value<Pixel>;
    constexpr V kFull = Depth<Pixel>::kFull;
    const auto l = read(lowerPixel);
    const auto u = read(upperPixel);
    const V sum = l.alpha + u.alpha;
    // Below full the weights are the alphas' shares of full; above it the upper colour keeps its own weight.
    const bool saturated = sum > kFull;
    const V wL = saturated ? kFull - u.alpha : l.alpha * kFull / sum;
    const V wU = saturated ? u.alpha : u.alpha * kFull / sum;
    const auto channelOf = [&](V cL, V cU) {
        const V x = wL * cL + wU * cU;
        if constexpr (std::is_floating_point_v<V>) {
            return x;
        } else {
            return channel<Pixel>(std::min(x / kFull, kFull));
        }
    };
    return Pixel{channel<Pixel>(std::clamp<V>(sum, 0, kFull)), channelOf(l.red, u.red), channelOf(l.green, u.green),
                 channelOf(l.blue, u.blue)};
}

}  // namespace detail
}  // namespace Blend
}  // namespace Orvane
