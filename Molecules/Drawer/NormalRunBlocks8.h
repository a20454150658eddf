// The 8-bit normal run's vector loop, written once over a lane set `L` (SSE2: four pixels a register, AVX2:
// eight), two registers of pixels a block. It calls nothing but `L`'s members, so that a translation unit built
// for wider lanes shares no inline code with the rest of the program.
//
// With the shape pixel as the lower one, the formula
//     d = (k + k/256 + 1) / 256 with k = (255 - aU) aL,   alpha = aU + d,   c = (cL d + cU aU) / alpha
// (integer divisions) also gives the upper pixel back where it is opaque and the shape pixel where the upper one
// is transparent, so one formula serves every pixel; blocks that are all clear or opaque are a mere select.
// All terms fit 16 bits. Each quotient n / alpha (n < 2^16, 1 <= alpha <= 255) is taken as (n + 1/2) r with
// r = 1/alpha in single precision: the exact value's fraction lies in [1/(2 alpha), 1 - 1/(2 alpha)], at least
// 1/510 from a whole number, and the rounding errors stay below 2^-15, so truncation gives the integer quotient.
// Pack and unpack work within 128-bit halves alike, so every pixel comes back to its own place.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "pf_effect.h"

namespace Drawer::detail {

// dst[i] := normal(shape, dst[i]) for the whole blocks of [0, count), and the rest where the lanes can load and
// store in part; returns the pixels done. The shape's alpha must not be 0.
template <typename L>
int normalBlocks8(PF_Pixel* dst, int count, const PF_Pixel& shape) {
    using I = typename L::Int;
    constexpr int kBlock = 2 * L::kPixels;
    const I zero = L::zero();
    const I byte = L::set32(0xFF);
    const I full = L::set16(255);
    const I one = L::set16(1);
    const auto half = L::setFloat(0.5f);
    const auto unit = L::setFloat(1.0f);
    const I aL = L::set16(shape.alpha);
    const I rL = L::set16(shape.red);
    const I gL = L::set16(shape.green);
    const I bL = L::set16(shape.blue);
    std::uint32_t shapeBits;
    std::memcpy(&shapeBits, &shape, sizeof shapeBits);
    const I shapes = L::set32(static_cast<int>(shapeBits));
    // The block of pixels p0, p1 into out0, out1.
    const auto blend = [&](const I& p0, const I& p1, I& out0, I& out1) {
        // PF_Pixel is alpha, red, green, blue in memory: byte 0 of each little-endian 32-bit lane is the alpha.
        const I a0 = L::bitAnd(p0, byte), a1 = L::bitAnd(p1, byte);
        const I clear0 = L::equal32(a0, zero), clear1 = L::equal32(a1, zero);
        const int clearBits = L::byteMask(L::pack32(clear0, clear1));
        // A block of clear upper pixels: the formula gives the shape pixel itself.
        if (clearBits == L::kAllBytes) {
            out0 = out1 = shapes;
            return;
        }
        // Only clear and opaque upper pixels: the shape pixel or the upper one.
        const int settledBits = L::byteMask(L::pack32(L::bitOr(clear0, L::equal32(a0, byte)),
                                                      L::bitOr(clear1, L::equal32(a1, byte))));
        if (settledBits == L::kAllBytes) {
            out0 = L::select(clear0, shapes, p0);
            out1 = L::select(clear1, shapes, p1);
            return;
        }
        const auto channel = [&](auto shift) {
            return L::pack32(L::bitAnd(L::template shiftRight32<decltype(shift)::value>(p0), byte),
                             L::bitAnd(L::template shiftRight32<decltype(shift)::value>(p1), byte));
        };
        const I aU = L::pack32(a0, a1);
        const I k = L::multiply16(L::subtract16(full, aU), aL);
        const I d = L::template shiftRight16<8>(L::add16(L::add16(k, L::template shiftRight16<8>(k)), one));
        const I alpha = L::add16(aU, d);
        const auto rLow = L::divide(unit, L::toFloat(L::lowWords(alpha, zero)));
        const auto rHigh = L::divide(unit, L::toFloat(L::highWords(alpha, zero)));
        // (cL d + cU aU) / alpha as 32-bit lanes, the pixels of the first register and of the second.
        const auto quotients = [&](const I& cL, auto shift, I& low, I& high) {
            const I n = L::add16(L::multiply16(cL, d), L::multiply16(channel(shift), aU));
            low = L::truncate(L::multiply(L::add(L::toFloat(L::lowWords(n, zero)), half), rLow));
            high = L::truncate(L::multiply(L::add(L::toFloat(L::highWords(n, zero)), half), rHigh));
        };
        I redLow, redHigh, greenLow, greenHigh, blueLow, blueHigh;
        quotients(rL, std::integral_constant<int, 8>(), redLow, redHigh);
        quotients(gL, std::integral_constant<int, 16>(), greenLow, greenHigh);
        quotients(bL, std::integral_constant<int, 24>(), blueLow, blueHigh);
        const auto pack = [](const I& a, const I& r, const I& g, const I& b) {
            return L::bitOr(L::bitOr(a, L::template shiftLeft32<8>(r)),
                            L::bitOr(L::template shiftLeft32<16>(g), L::template shiftLeft32<24>(b)));
        };
        out0 = pack(L::lowWords(alpha, zero), redLow, greenLow, blueLow);
        out1 = pack(L::highWords(alpha, zero), redHigh, greenHigh, blueHigh);
    };
    int i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        I out0, out1;
        blend(L::load(dst + i), L::load(dst + i + L::kPixels), out0, out1);
        L::store(dst + i, out0);
        L::store(dst + i + L::kPixels, out1);
    }
    // Lanes that can load and store in part finish the run as one block: the lanes beyond it read as clear
    // pixels, which keeps the shortcuts open, and are not stored.
    if constexpr (L::kPartialBlocks) {
        if (const int rest = count - i; rest > 0) {
            const I first = L::firstLanes(rest), second = L::firstLanes(rest - L::kPixels);
            // Without a lane in the second register, its address is the end of the run (no further).
            PF_Pixel* const at1 = dst + i + (rest > L::kPixels ? L::kPixels : rest);
            I out0, out1;
            blend(L::loadPart(dst + i, first), L::loadPart(at1, second), out0, out1);
            L::storePart(dst + i, first, out0);
            L::storePart(at1, second, out1);
            i = count;
        }
    }
    return i;
}

}  // namespace Drawer::detail
