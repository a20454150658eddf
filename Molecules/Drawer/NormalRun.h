// A run of pixels that one shape pixel goes under by the normal blend: the inner loop of every large shape. Each
// depth computes its scalar formula exactly, several pixels at a time in vector lanes:
//
// 8 bits, eight pixels at a time, or sixteen where the processor has AVX2 (NormalRunBlocks8.h).
//
// 16 bits, four pixels at a time, channels read as at most 32768: products in 32-bit lanes, quotients as
// (n + 1/2) r with r = 1/alpha in double precision (numerators below 2^31, alpha at most 32768: errors below
// 2^-37 against a margin of 2^-16).
//
// Float, four pixels at a time, transposed so that each lane holds one pixel: the scalar formula operation for
// operation, so every lane rounds as the scalar code does.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Drawer/NormalRunBlocks8.h"
#include "orvane/blend.h"
#include "pf_effect.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Drawer {

namespace detail {

#if defined(__SSE2__)
// Lanes of `yes` where `mask` is set, else of `no`.
inline __m128i select(const __m128i& mask, const __m128i& yes, const __m128i& no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

inline __m128 select(const __m128& mask, const __m128& yes, const __m128& no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

// x y in 32-bit lanes for lane values of at most 16 bits.
inline __m128i multiply16(const __m128i& x, const __m128i& y) {
    return _mm_or_si128(_mm_mullo_epi16(x, y), _mm_slli_epi32(_mm_mulhi_epu16(x, y), 16));
}

// floor(n / alpha) in 32-bit lanes for 0 <= n < 2^31 and 1 <= alpha <= 32768, given the four 1/alpha as two
// double pairs.
inline __m128i quotients16(const __m128i& n, const __m128d& low, const __m128d& high) {
    const __m128d half = _mm_set1_pd(0.5);
    const __m128i q0 = _mm_cvttpd_epi32(_mm_mul_pd(_mm_add_pd(_mm_cvtepi32_pd(n), half), low));
    const __m128i q1 = _mm_cvttpd_epi32(_mm_mul_pd(_mm_add_pd(_mm_cvtepi32_pd(_mm_srli_si128(n, 8)), half), high));
    return _mm_unpacklo_epi64(q0, q1);
}

// The SSE2 lanes of normalBlocks8.
struct Sse2Lanes {
    using Int = __m128i;
    using Float = __m128;
    static constexpr int kPixels = 4;
    static constexpr int kAllBytes = 0xFFFF;
    static constexpr bool kPartialBlocks = false;

    static Int zero() { return _mm_setzero_si128(); }
    static Int set32(int v) { return _mm_set1_epi32(v); }
    static Int set16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static Float setFloat(float v) { return _mm_set1_ps(v); }
    static Int load(const PF_Pixel* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void store(PF_Pixel* p, const Int& v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static Int bitAnd(const Int& a, const Int& b) { return _mm_and_si128(a, b); }
    static Int bitOr(const Int& a, const Int& b) { return _mm_or_si128(a, b); }
    static Int select(const Int& mask, const Int& yes, const Int& no) { return detail::select(mask, yes, no); }
    static Int equal32(const Int& a, const Int& b) { return _mm_cmpeq_epi32(a, b); }
    static Int pack32(const Int& a, const Int& b) { return _mm_packs_epi32(a, b); }
    static int byteMask(const Int& v) { return _mm_movemask_epi8(v); }
    template <int S>
    static Int shiftRight32(const Int& v) { return _mm_srli_epi32(v, S); }
    template <int S>
    static Int shiftLeft32(const Int& v) { return _mm_slli_epi32(v, S); }
    template <int S>
    static Int shiftRight16(const Int& v) { return _mm_srli_epi16(v, S); }
    static Int add16(const Int& a, const Int& b) { return _mm_add_epi16(a, b); }
    static Int subtract16(const Int& a, const Int& b) { return _mm_sub_epi16(a, b); }
    static Int multiply16(const Int& a, const Int& b) { return _mm_mullo_epi16(a, b); }
    static Int lowWords(const Int& v, const Int& zero) { return _mm_unpacklo_epi16(v, zero); }
    static Int highWords(const Int& v, const Int& zero) { return _mm_unpackhi_epi16(v, zero); }
    static Float toFloat(const Int& v) { return _mm_cvtepi32_ps(v); }
    static Float add(const Float& a, const Float& b) { return _mm_add_ps(a, b); }
    static Float multiply(const Float& a, const Float& b) { return _mm_mul_ps(a, b); }
    static Float divide(const Float& a, const Float& b) { return _mm_div_ps(a, b); }
    static Int truncate(const Float& v) { return _mm_cvttps_epi32(v); }
};

// normalBlocks8 in AVX2 lanes where the processor has them (the pixels done), else 0.
int normalRun8Wide(PF_Pixel* dst, int count, const PF_Pixel& shape);
#endif

}  // namespace detail

// dst[i] := normal(shape, dst[i]) for i in [0, count); the shape's alpha must not be 0.
inline void normalRun8(PF_Pixel* dst, int count, const PF_Pixel& shape) {
    int i = 0;
#if defined(__SSE2__)
    i = detail::normalRun8Wide(dst, count, shape);
    if (i < count) i += detail::normalBlocks8<detail::Sse2Lanes>(dst + i, count - i, shape);
#endif
    for (; i < count; ++i) dst[i] = Orvane::Blend::normal(shape, dst[i]);
}

// dst[i] := normal(shape, dst[i]) for i in [0, count), leaving opaque pixels when `skipOpaque`; the shape's alpha
// must not be 0.
inline void normalRun16(PF_Pixel16* dst, int count, const PF_Pixel16& shape, bool skipOpaque) {
    int i = 0;
#if defined(__SSE2__)
    static_assert(sizeof(PF_Pixel16) == 8, "alpha, red, green, blue as four 16-bit words");
    const __m128i low16 = _mm_set1_epi32(0xFFFF);
    const __m128i fullScale = _mm_set1_epi32(32768);
    const __m128i fullWords = _mm_set1_epi16(static_cast<short>(0x8000));
    const __m128i skipAlpha = skipOpaque ? fullScale : _mm_set1_epi32(-1);  // -1: no 16-bit alpha matches
    const auto read = [](A_u_short v) { return static_cast<int>(std::min<std::uint32_t>(v, 32768)); };
    const __m128i aL = _mm_set1_epi32(read(shape.alpha));
    const __m128i rL = _mm_set1_epi32(read(shape.red));
    const __m128i gL = _mm_set1_epi32(read(shape.green));
    const __m128i bL = _mm_set1_epi32(read(shape.blue));
    std::uint64_t shapeBits;
    std::memcpy(&shapeBits, &shape, sizeof shapeBits);
    const __m128i shapes = _mm_set1_epi64x(static_cast<long long>(shapeBits));
    for (; i + 4 <= count; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(dst + i);
        const __m128i p01 = _mm_loadu_si128(at);
        const __m128i p23 = _mm_loadu_si128(at + 1);
        // 32-bit lanes of the four pixels: alpha | red << 16 and green | blue << 16.
        const __m128i t0 = _mm_shuffle_epi32(p01, _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i t1 = _mm_shuffle_epi32(p23, _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i rawAR = _mm_unpacklo_epi64(t0, t1), rawGB = _mm_unpackhi_epi64(t0, t1);
        const __m128i rawAlpha = _mm_and_si128(rawAR, low16);
        const __m128i clear = _mm_cmpeq_epi32(rawAlpha, _mm_setzero_si128());
        const __m128i skip = _mm_cmpeq_epi32(rawAlpha, skipAlpha);
        const int clearBits = _mm_movemask_epi8(clear);
        if (clearBits == 0xFFFF) {
            _mm_storeu_si128(at, shapes);
            _mm_storeu_si128(at + 1, shapes);
            continue;
        }
        // Only clear and skipped upper pixels: the shape pixel or the upper one.
        if ((_mm_movemask_epi8(skip) | clearBits) == 0xFFFF) {
            _mm_storeu_si128(at, detail::select(_mm_unpacklo_epi32(clear, clear), shapes, p01));
            _mm_storeu_si128(at + 1, detail::select(_mm_unpackhi_epi32(clear, clear), shapes, p23));
            continue;
        }
        // Channels above full scale read as full.
        const auto inRange = [&](const __m128i& v) { return _mm_sub_epi16(v, _mm_subs_epu16(v, fullWords)); };
        const __m128i ar = inRange(rawAR), gb = inRange(rawGB);
        const __m128i aU = _mm_and_si128(ar, low16);
        const __m128i c = _mm_srli_epi32(detail::multiply16(_mm_sub_epi32(fullScale, aU), aL), 15);
        const __m128i alpha = _mm_add_epi32(c, aU);
        const __m128d one = _mm_set1_pd(1.0);
        const __m128d rLow = _mm_div_pd(one, _mm_cvtepi32_pd(alpha));
        const __m128d rHigh = _mm_div_pd(one, _mm_cvtepi32_pd(_mm_srli_si128(alpha, 8)));
        const auto channel = [&](const __m128i& cL, const __m128i& cU) {
            const __m128i n = _mm_add_epi32(detail::multiply16(cL, c), detail::multiply16(cU, aU));
            return detail::quotients16(n, rLow, rHigh);
        };
        const __m128i red = channel(rL, _mm_srli_epi32(ar, 16));
        const __m128i green = channel(gL, _mm_and_si128(gb, low16));
        const __m128i blue = channel(bL, _mm_srli_epi32(gb, 16));
        const __m128i outAR = _mm_or_si128(alpha, _mm_slli_epi32(red, 16));
        const __m128i outGB = _mm_or_si128(green, _mm_slli_epi32(blue, 16));
        // Back to pixel order, each pixel's two lanes under its own masks.
        const auto place = [&](const __m128i& blended, const __m128i& original, const __m128i& pixelClear,
                               const __m128i& pixelSkip) {
            return detail::select(pixelClear, shapes, detail::select(pixelSkip, original, blended));
        };
        _mm_storeu_si128(at, place(_mm_unpacklo_epi32(outAR, outGB), p01, _mm_unpacklo_epi32(clear, clear),
                                   _mm_unpacklo_epi32(skip, skip)));
        _mm_storeu_si128(at + 1, place(_mm_unpackhi_epi32(outAR, outGB), p23, _mm_unpackhi_epi32(clear, clear),
                                       _mm_unpackhi_epi32(skip, skip)));
    }
#endif
    for (; i < count; ++i) {
        if (!(skipOpaque && dst[i].alpha == 32768)) dst[i] = Orvane::Blend::normal(shape, dst[i]);
    }
}

// As normalRun16 for float pixels (opaque: alpha at least 0.99999).
inline void normalRunFloat(PF_PixelFloat* dst, int count, const PF_PixelFloat& shape, bool skipOpaque) {
    int i = 0;
#if defined(__SSE2__)
    static_assert(sizeof(PF_PixelFloat) == sizeof(__m128), "alpha, red, green, blue in one vector");
    const __m128 sA = _mm_set1_ps(shape.alpha), sR = _mm_set1_ps(shape.red);
    const __m128 sG = _mm_set1_ps(shape.green), sB = _mm_set1_ps(shape.blue);
    const __m128 zero = _mm_setzero_ps(), unit = _mm_set1_ps(1.0f);
    const __m128 opaqueFrom = _mm_set1_ps(0.99999f);
    const __m128 skipping = _mm_castsi128_ps(_mm_set1_epi32(skipOpaque ? -1 : 0));
    for (; i + 4 <= count; i += 4) {
        float* at = &dst[i].alpha;
        __m128 A = _mm_loadu_ps(at), R = _mm_loadu_ps(at + 4), G = _mm_loadu_ps(at + 8), B = _mm_loadu_ps(at + 12);
        _MM_TRANSPOSE4_PS(A, R, G, B);  // now one pixel per lane
        const __m128 clear = _mm_cmpeq_ps(A, zero);
        const __m128 skip = _mm_and_ps(skipping, _mm_cmpge_ps(A, opaqueFrom));
        const __m128 wL = _mm_mul_ps(sA, _mm_sub_ps(unit, A));
        const __m128 alpha = _mm_add_ps(A, wL);
        const auto channel = [&](const __m128& cL, const __m128& cU) {
            const __m128 mixed = _mm_div_ps(_mm_add_ps(_mm_mul_ps(cL, wL), _mm_mul_ps(cU, A)), alpha);
            return detail::select(clear, cL, detail::select(skip, cU, mixed));
        };
        __m128 outR = channel(sR, R), outG = channel(sG, G), outB = channel(sB, B);
        __m128 outA = detail::select(clear, sA, detail::select(skip, A, alpha));
        _MM_TRANSPOSE4_PS(outA, outR, outG, outB);
        _mm_storeu_ps(at, outA);
        _mm_storeu_ps(at + 4, outR);
        _mm_storeu_ps(at + 8, outG);
        _mm_storeu_ps(at + 12, outB);
    }
#endif
    for (; i < count; ++i) {
        if (!(skipOpaque && dst[i].alpha >= 0.99999f)) dst[i] = Orvane::Blend::normal(shape, dst[i]);
    }
}

}  // namespace Drawer
