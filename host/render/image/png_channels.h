// How world pixels become PNG samples and back; one specialisation per world depth.
//
// PNG files are straight-alpha RGBA. Decoded files are always held at 16 bits per
// channel (8-bit files expanded exactly as p16 = p8 * 257), then converted:
//   8-bit world  -> 8-bit PNG   p = v                         (exact)
//   8-bit PNG    -> 8-bit world v = (p16 * 255 + 32767) / 65535  (= p8, exact)
//   16-bit world -> 16-bit PNG  p = (min(v, 32768) * 65535 + 16384) / 32768
//   16-bit PNG   -> 16-bit world v = (p16 * 32768 + 32767) / 65535
//     (integer division, both ways close to rounding to nearest; every 16-bit world
//     value 0..32768 comes back from its PNG sample unchanged)
//   float world  -> 16-bit PNG  p = floor(clamp(v, 0, 1) * 65535 + 0.5) in double; NaN -> 0
//   16-bit PNG   -> float world v = p16 / 65535.0f
#pragma once

#include <cstdint>

#include "pf_effect.h"
#include "sim/world.h"

namespace Render {

template <typename Pixel>
struct PngChannel;

template <>
struct PngChannel<PF_Pixel8> {
    using Value = A_u_char;
    using Sample = uint8_t;
    static Sample toPng(Value v) { return v; }
    static Value fromPng16(uint16_t p) { return static_cast<Value>((p * 255u + 32767u) / 65535u); }
};

template <>
struct PngChannel<PF_Pixel16> {
    using Value = A_u_short;
    using Sample = uint16_t;
    static Sample toPng(Value v) {
        const uint32_t full = v > PF_MAX_CHAN16 ? PF_MAX_CHAN16 : v;
        return static_cast<Sample>((full * 65535u + 16384u) / 32768u);
    }
    static Value fromPng16(uint16_t p) { return static_cast<Value>((p * 32768u + 32767u) / 65535u); }
};

template <>
struct PngChannel<PF_PixelFloat> {
    using Value = PF_FpShort;
    using Sample = uint16_t;
    static Sample toPng(Value v) {
        if (!(v > 0.0f)) return 0;  // also NaN
        if (v >= 1.0f) return 65535;
        return static_cast<Sample>(static_cast<double>(v) * 65535.0 + 0.5);  // positive: truncating floors
    }
    static Value fromPng16(uint16_t p) { return static_cast<Value>(p) / 65535.0f; }
};

// Calls action(Pixel{}) with the pixel type of the bit depth.
template <typename Action>
decltype(auto) withPixelType(Sim::BitDepth depth, Action&& action) {
    switch (depth) {
        case Sim::BitDepth::Eight: return action(PF_Pixel8{});
        case Sim::BitDepth::Sixteen: return action(PF_Pixel16{});
        case Sim::BitDepth::Float: break;
    }
    return action(PF_PixelFloat{});
}

}  // namespace Render
