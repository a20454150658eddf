// The mixing function B(cL, cU) of each per-channel blend mode: lower channel first, upper second, in the working
// values of one depth. Sums are not clamped here; compositing clamps the final channel.
#pragma once

#include <algorithm>
#include <cmath>

#include "orvane/blend/depth.h"

namespace Orvane {
namespace Blend {
namespace detail {

// The modes whose formula is the same at every depth.
template <typename V>
struct CommonMix {
    static constexpr V add(V l, V u) { return l + u; }
    static constexpr V darken(V l, V u) { return std::min(l, u); }
    static constexpr V lighten(V l, V u) { return std::max(l, u); }
    static V difference(V l, V u) { return std::abs(l - u); }
};

// 8 and 16 bits: a product is scaled back by 2^kShift; channels are never negative, so the shifts are floors.
template <typename Pixel>
struct Mix : CommonMix<Value<Pixel>> {
    using V = Value<Pixel>;
    static constexpr V kFull = Depth<Pixel>::kFull;
    static constexpr int kShift = Depth<Pixel>::kShift;
    static constexpr V kHalf = V(1) << (kShift - 1);

    static constexpr V multiply(V l, V u) { return l * u >> kShift; }
    static constexpr V screen(V l, V u) { return l + u - multiply(l, u); }
    static constexpr V overlay(V l, V u) { return l >= kHalf ? 2 * screen(l, u) - kFull : l * u >> (kShift - 1); }
    static constexpr V hardlight(V l, V u) { return overlay(u, l); }
    // The tests keep the divisors positive.
    static constexpr V dodge(V l, V u) { return l < kFull - u ? l * kFull / (kFull - u) : kFull; }
    static constexpr V burn(V l, V u) { return kFull - l < u ? kFull - (kFull - l) * kFull / u : 0; }
    static constexpr V exclusion(V l, V u) { return l + u - (l * u >> (kShift - 1)); }
};

// 32-bit float: the exact formulas, unclamped, in single precision.
template <>
struct Mix<PF_PixelFloat> : CommonMix<float> {
    static constexpr float multiply(float l, float u) { return l * u; }
    static constexpr float screen(float l, float u) { return 1.0f - (1.0f - u) * (1.0f - l); }
    static constexpr float overlay(float l, float u) {
        return l < 0.5f ? 2.0f * l * u : 1.0f - 2.0f * (1.0f - l) * (1.0f - u);
    }
    static constexpr float hardlight(float l, float u) {
        return u < 0.5f ? 2.0f * l * u : 1.0f - 2.0f * (1.0f - u) * (1.0f - l);
    }
    static constexpr float dodge(float l, float u) {
        if (l == 0.0f) {
            return 0.0f;
        }
        return l >= 1.0f - u ? 1.0f : l / (1.0f - u);
    }
    static constexpr float burn(float l, float u) {
        if (l >= 1.0f) {
            return 1.0f;
        }
        return u <= 1.0f - l ? 0.0f : 1.0f - (1.0f - l) / u;
    }
    static constexpr float exclusion(float l, float u) { return l + u - 2.0f * l * u; }
};

}  // namespace detail
}  // namespace Blend
}  // namespace Orvane
