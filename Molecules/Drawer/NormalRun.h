// A run of 8-bit pixels that one shape pixel goes under by the normal blend: the inner loop of every large
// shape. With the shape pixel as the lower one, the normal blend's 8-bit formula
//     d = (k + k/256 + 1) / 256 with k = (255 - aU) aL,   alpha = aU + d,   c = (cL d + cU aU) / alpha
// (integer divisions) also gives the upper pixel back where it is opaque and the shape pixel where the upper one
// is transparent, so one formula serves every pixel and the run is computed eight pixels at a time: all terms
// fit 16 bits, and each quotient is taken as a single-precision division, which is exact here (the quotient is at
// most 255 and, unless whole, at least 1/alpha away from the next whole number, far beyond float rounding).
//
// At 16 bits and in float the same blend is computed a pixel at a time with its channels side by side in vector
// lanes: 16-bit quotients as double-precision divisions (numerators below 2^31 and divisors at most 32768, so the
// truncated double quotient is the integer one), float exactly as the scalar formula, lane by lane.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "orvane/blend.h"
#include "pf_effect.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Drawer {

// dst[i] := normal(shape, dst[i]) for i in [0, count); the shape's alpha must not be 0.
inline void normalRun8(PF_Pixel* dst, int count, const PF_Pixel& shape) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i byte = _mm_set1_epi32(0xFF);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i aL = _mm_set1_epi16(shape.alpha);
    const __m128i rL = _mm_set1_epi16(shape.red);
    const __m128i gL = _mm_set1_epi16(shape.green);
    const __m128i bL = _mm_set1_epi16(shape.blue);
    std::uint32_t shapeBits;
    std::memcpy(&shapeBits, &shape, sizeof shapeBits);
    const __m128i shapes = _mm_set1_epi32(static_cast<int>(shapeBits));
    for (; i + 8 <= count; i += 8) {
        // PF_Pixel is alpha, red, green, blue in memory: byte 0 of each little-endian 32-bit lane is the alpha.
        const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i + 4));
        // Eight clear upper pixels: the formula gives the shape pixel itself.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(_mm_or_si128(p0, p1), byte), zero)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), shapes);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), shapes);
            continue;
        }
        const auto channel = [&](int shift) {
            return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(p0, shift), byte),
                                   _mm_and_si128(_mm_srli_epi32(p1, shift), byte));
        };
        const __m128i aU = channel(0);
        const __m128i k = _mm_mullo_epi16(_mm_sub_epi16(full, aU), aL);
        const __m128i d = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(k, _mm_srli_epi16(k, 8)), one), 8);
        const __m128i alpha = _mm_add_epi16(aU, d);
        const __m128 alphaLow = _mm_cvtepi32_ps(_mm_unpacklo_epi16(alpha, zero));
        const __m128 alphaHigh = _mm_cvtepi32_ps(_mm_unpackhi_epi16(alpha, zero));
        // (cL d + cU aU) / alpha as 32-bit lanes, pixels 0-3 and 4-7.
        const auto quotients = [&](const __m128i& cL, int shift, __m128i& low, __m128i& high) {
            const __m128i n = _mm_add_epi16(_mm_mullo_epi16(cL, d), _mm_mullo_epi16(channel(shift), aU));
            low = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(n, zero)), alphaLow));
            high = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(n, zero)), alphaHigh));
        };
        __m128i rLow, rHigh, gLow, gHigh, bLow, bHigh;
        quotients(rL, 8, rLow, rHigh);
        quotients(gL, 16, gLow, gHigh);
        quotients(bL, 24, bLow, bHigh);
        const auto pack = [](const __m128i& a, const __m128i& r, const __m128i& g, const __m128i& b) {
            return _mm_or_si128(_mm_or_si128(a, _mm_slli_epi32(r, 8)),
                                _mm_or_si128(_mm_slli_epi32(g, 16), _mm_slli_epi32(b, 24)));
        };
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         pack(_mm_unpacklo_epi16(alpha, zero), rLow, gLow, bLow));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4),
                         pack(_mm_unpackhi_epi16(alpha, zero), rHigh, gHigh, bHigh));
    }
#endif
    for (; i < count; ++i) dst[i] = Orvane::Blend::normal(shape, dst[i]);
}

// dst[i] := normal(shape, dst[i]) for i in [0, count), leaving opaque pixels when `skipOpaque`; the shape's alpha
// must not be 0.
inline void normalRun16(PF_Pixel16* dst, int count, const PF_Pixel16& shape, bool skipOpaque) {
#if defined(__SSE2__)
    const auto read = [](A_u_short v) { return std::min<std::uint32_t>(v, 32768); };
    const std::uint32_t aL = read(shape.alpha);
    const __m128d lowerRG = _mm_set_pd(read(shape.green), read(shape.red));
    const __m128d lowerB = _mm_set_sd(read(shape.blue));
    for (int i = 0; i < count; ++i) {
        PF_Pixel16& upper = dst[i];
        if (upper.alpha == 0) {
            upper = shape;
            continue;
        }
        if (skipOpaque && upper.alpha == 32768) continue;
        const std::uint32_t aU = read(upper.alpha);
        const std::uint32_t c = ((32768 - aU) * aL) >> 15;
        const std::uint32_t alpha = c + aU;
        const __m128d weightL = _mm_set1_pd(c), weightU = _mm_set1_pd(aU), divisor = _mm_set1_pd(alpha);
        const __m128d rg = _mm_div_pd(
            _mm_add_pd(_mm_mul_pd(lowerRG, weightL), _mm_mul_pd(_mm_set_pd(read(upper.green), read(upper.red)), weightU)),
            divisor);
        const __m128d b = _mm_div_sd(
            _mm_add_sd(_mm_mul_sd(lowerB, weightL), _mm_mul_sd(_mm_set_sd(read(upper.blue)), weightU)), divisor);
        const __m128i channels = _mm_cvttpd_epi32(rg);
        upper = PF_Pixel16{static_cast<A_u_short>(alpha), static_cast<A_u_short>(_mm_cvtsi128_si32(channels)),
                           static_cast<A_u_short>(_mm_cvtsi128_si32(_mm_srli_si128(channels, 4))),
                           static_cast<A_u_short>(_mm_cvttsd_si32(b))};
    }
#else
    for (int i = 0; i < count; ++i) {
        if (!(skipOpaque && dst[i].alpha == 32768)) dst[i] = Orvane::Blend::normal(shape, dst[i]);
    }
#endif
}

// As normalRun16 for float pixels (opaque: alpha at least 0.99999).
inline void normalRunFloat(PF_PixelFloat* dst, int count, const PF_PixelFloat& shape, bool skipOpaque) {
#if defined(__SSE2__)
    static_assert(sizeof(PF_PixelFloat) == sizeof(__m128), "alpha, red, green, blue in one vector");
    const __m128 lower = _mm_loadu_ps(&shape.alpha);
    for (int i = 0; i < count; ++i) {
        PF_PixelFloat& upper = dst[i];
        const float aU = upper.alpha;
        if (aU == 0.0f) {
            upper = shape;
            continue;
        }
        if (skipOpaque && aU >= 0.99999f) continue;
        const float wL = shape.alpha * (1.0f - aU);
        const float alpha = aU + wL;
        const __m128 mixed = _mm_div_ps(
            _mm_add_ps(_mm_mul_ps(lower, _mm_set1_ps(wL)), _mm_mul_ps(_mm_loadu_ps(&upper.alpha), _mm_set1_ps(aU))),
            _mm_set1_ps(alpha));
        _mm_storeu_ps(&upper.alpha, _mm_move_ss(mixed, _mm_set_ss(alpha)));
    }
#else
    for (int i = 0; i < count; ++i) {
        if (!(skipOpaque && dst[i].alpha >= 0.99999f)) dst[i] = Orvane::Blend::normal(shape, dst[i]);
    }
#endif
}

}  // namespace Drawer
