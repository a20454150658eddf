// How the blends compute at each pixel depth: the working value type and its full scale, and for the integer
// depths the shift that stands for "divide by the full scale" (by 256 at 8 bits, which makes the 8-bit blends a
// little darker than exact ones; that rounding is part of the look and is kept).
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "orvane/color.h"
#include "orvane/pixel_traits.h"
#include "pf_effect.h"

namespace Orvane {
namespace Blend {

template <typename T>
inline constexpr bool kIsPixel =
    std::is_same_v<T, PF_Pixel> || std::is_same_v<T, PF_Pixel16> || std::is_same_v<T, PF_PixelFloat>;

// Return type of the pixel functions: keeps the pixel templates out of overload sets on other types (such as the
// colour-level templates of the same names).
template <typename Pixel>
using PixelOnly = std::enable_if_t<kIsPixel<Pixel>, Pixel>;

namespace detail {

template <typename Pixel>
struct Depth;

template <>
struct Depth<PF_Pixel> {
    using Value = std::int32_t;
    static constexpr Value kFull = 255;
    static constexpr int kShift = 8;
    static constexpr Value read(A_u_char channel) { return channel; }
};

template <>
struct Depth<PF_Pixel16> {
    using Value = std::int64_t;  // products of three 16-bit factors
    static constexpr Value kFull = 32768;
    static constexpr int kShift = 15;
    // A channel above full scale is not a valid 16-bit value; reading it as full keeps every formula in range
    // (no zero divisor, no negative or wrapped result).
    static constexpr Value read(A_u_short channel) { return std::min<Value>(channel, kFull); }
};

template <>
struct Depth<PF_PixelFloat> {
    using Value = float;
    static constexpr Value kFull = 1.0f;
    static constexpr Value read(PF_FpShort channel) { return channel; }
};

template <typename Pixel>
using Value = typename Depth<Pixel>::Value;

template <typename Pixel>
constexpr Color<Value<Pixel>> read(const Pixel& p) {
    using D = Depth<Pixel>;
    return Color<Value<Pixel>>(D::read(p.alpha), D::read(p.red), D::read(p.green), D::read(p.blue));
}

// The pixel as the blends read it (16-bit channels above full scale as full).
template <typename Pixel>
constexpr Pixel inRange(const Pixel& p) {
    if constexpr (std::is_same_v<Pixel, PF_Pixel16>) {
        using D = Depth<Pixel>;
        return Pixel{A_u_short(D::read(p.alpha)), A_u_short(D::read(p.red)), A_u_short(D::read(p.green)),
                     A_u_short(D::read(p.blue))};
    } else {
        return p;
    }
}

template <typename Pixel>
constexpr typename PixelTraits<Pixel>::Channel channel(Value<Pixel> value) {
    return static_cast<typename PixelTraits<Pixel>::Channel>(value);
}

}  // namespace detail
}  // namespace Blend
}  // namespace Orvane
