// Per-depth facts about the host pixel types, so that a pixel operation is written once as a
// template over the pixel type.
#pragma once

#include "orvane/bpc.h"
#include "orvane/color.h"
#include "pf_effect.h"

namespace Orvane {

template <typename Pixel>
struct PixelTraits;

template <>
struct PixelTraits<PF_Pixel> {
    using Channel = A_u_char;
    static constexpr Bpc bpc = Bpc::Bits8;
    static constexpr float fullScale = 255.0f;
    static Channel toChannel(float c) { return toChannel8(c); }
};

template <>
struct PixelTraits<PF_Pixel16> {
    using Channel = A_u_short;
    static constexpr Bpc bpc = Bpc::Bits16;
    static constexpr float fullScale = 32768.0f;
    static Channel toChannel(float c) { return toChannel16(c); }
};

template <>
struct PixelTraits<PF_PixelFloat> {
    using Channel = PF_FpShort;
    static constexpr Bpc bpc = Bpc::Float32;
    static constexpr float fullScale = 1.0f;
    // Float colour channels are not clamped (only the alpha is, see toPixel).
    static Channel toChannel(float c) { return c; }
};

// Color<float> to a host pixel by the depth's rounding and clamping rules.
template <typename Pixel>
Pixel toPixel(const Color<float>& c) {
    return static_cast<Pixel>(c);
}

// A host pixel to straight float channels, 1.0 full.
template <typename Pixel>
Color<float> toColor(const Pixel& p) {
    return Color<float>(p);
}

}  // namespace Orvane
