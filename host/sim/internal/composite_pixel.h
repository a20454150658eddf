// The per-pixel arithmetic of transfer_rect's composited modes (documented in sim/transfer_modes.h), inline and
// with the mode as a template argument, so that a row loop of one mode carries no per-pixel dispatch.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "sim/transfer_modes.h"

namespace Sim {
namespace Composite {

using Rgb = std::array<double, 3>;

// Below 0.5 the source doubles a multiply, and above it inverts a doubled screen. For cd 0.4 and
// cs 0.75 the result is 1 - 2 * 0.25 * 0.6 = 0.7.
inline double hardLight(double cd, double cs) {
    return cs <= 0.5 ? 2.0 * cs * cd : 1.0 - 2.0 * (1.0 - cs) * (1.0 - cd);
}

inline double softLight(double cd, double cs) {
    if (cs <= 0.5) return cd - (1.0 - 2.0 * cs) * cd * (1.0 - cd);
    // Darks at or below 0.25 take the cubic, and brighter destinations take the square root.
    const double d = cd <= 0.25 ? ((16.0 * cd - 12.0) * cd + 4.0) * cd : std::sqrt(cd);
    return cd + (2.0 * cs - 1.0) * (d - cd);
}

inline double colorDodge(double cd, double cs) {
    // A black destination stays black even under a white source, because this test comes before
    // the cs >= 1 case.
    if (cd <= 0.0) return 0.0;
    if (cs >= 1.0) return 1.0;
    return std::min(1.0, cd / (1.0 - cs));
}

inline double colorBurn(double cd, double cs) {
    // A white destination stays white even under a black source, because this test is checked
    // first.
    if (cd >= 1.0) return 1.0;
    if (cs <= 0.0) return 0.0;
    return 1.0 - std::min(1.0, (1.0 - cd) / cs);
}

// The separable blend of one channel.
template <PF_TransferMode mode>
inline double separable(double cd, double cs) {
    switch (mode) {
        case PF_Xfer_ADD: return cd + cs;
        case PF_Xfer_MULTIPLY: return cd * cs;
        case PF_Xfer_SCREEN: return cd + cs - cd * cs;
        // Overlay is hard light with the two arguments swapped, so the destination picks the
        // branch.
        case PF_Xfer_OVERLAY: return hardLight(cs, cd);
        case PF_Xfer_SOFT_LIGHT: return softLight(cd, cs);
        case PF_Xfer_HARD_LIGHT: return hardLight(cd, cs);
        case PF_Xfer_COLOR_DODGE2: return colorDodge(cd, cs);
        case PF_Xfer_COLOR_BURN2: return colorBurn(cd, cs);
        case PF_Xfer_DARKEN: return std::min(cd, cs);
        case PF_Xfer_LIGHTEN: return std::max(cd, cs);
        case PF_Xfer_DIFFERENCE2: return std::fabs(cd - cs);
        // Every mode not named above falls here, so callers must pass only modes that withMode
        // dispatches.
        default: return cd + cs - 2.0 * cd * cs;  // PF_Xfer_EXCLUSION
    }
}

// Luminosity is a fixed weighted sum whose weights add up to 1.
inline double lum(const Rgb& c) { return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]; }

inline double sat(const Rgb& c) { return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}); }

inline Rgb clipColor(Rgb c) {
    const double l = lum(c);
    const double n = std::min({c[0], c[1], c[2]});
    if (n < 0.0) {
        for (double& v : c) v = l + (v - l) * l / (l - n);
    }
    const double x = std::max({c[0], c[1], c[2]});
    if (x > 1.0) {
        for (double& v : c) v = l + (v - l) * (1.0 - l) / (x - l);
    }
    return c;
}

inline Rgb setLum(Rgb c, double l) {
    const double d = l - lum(c);
    for (double& v : c) v += d;
    return clipColor(c);
}

inline Rgb setSat(const Rgb& c, double s) {
    // Three compare-and-swaps: equal channels keep their order, and NaN cannot break the sort.
    int lo = 0, mid = 1, hi = 2;
    if (c[mid] < c[lo]) std::swap(lo, mid);
    if (c[hi] < c[mid]) std::swap(mid, hi);
    if (c[mid] < c[lo]) std::swap(lo, mid);
    Rgb out = {0.0, 0.0, 0.0};
    // The lowest channel becomes 0, the highest becomes s, and the middle keeps its relative
    // place. (0.2, 0.6, 0.4) with s 0.5 gives (0, 0.5, 0.25). All-equal channels give pure black.
    if (c[hi] > c[lo]) {
        out[mid] = (c[mid] - c[lo]) * s / (c[hi] - c[lo]);
        out[hi] = s;
    }
    return out;
}

template <PF_TransferMode mode>
inline Rgb nonSeparable(const Rgb& cd, const Rgb& cs) {
    switch (mode) {
        case PF_Xfer_HUE: return setLum(setSat(cs, sat(cd)), lum(cd));
        case PF_Xfer_SATURATION: return setLum(setSat(cd, sat(cs)), lum(cd));
        default: return setLum(cd, lum(cs));  // PF_Xfer_LUMINOSITY
    }
}

constexpr bool isNonSeparable(PF_TransferMode mode) {
    return mode == PF_Xfer_HUE || mode == PF_Xfer_SATURATION || mode == PF_Xfer_LUMINOSITY;
}

template <PF_TransferMode mode>
inline Rgb blended(const Rgb& cd, const Rgb& cs, bool floatWorld) {
    Rgb b;
    if constexpr (isNonSeparable(mode)) {
        b = nonSeparable<mode>(cd, cs);
    } else {
        for (int i = 0; i < 3; ++i) b[i] = separable<mode>(cd[i], cs[i]);
    }
    // Integer worlds clamp the blend to 0 to 1. Float worlds keep out-of-range results, so ADD of
    // 0.8 and 0.6 stays 1.4.
    if (!floatWorld) {
        for (double& v : b) v = std::clamp(v, 0.0, 1.0);
    }
    return b;
}

template <PF_TransferMode mode>
inline Normalised blendOver(const Normalised& s, double as, const Normalised& d, bool floatWorld) {
    const double ad = d.alpha;
    // The result alpha is the union of the two coverages. When both are zero, the pixel is fully
    // transparent black.
    const double ao = as + ad * (1.0 - as);
    if (ao <= 0.0) return {0.0, 0.0, 0.0, 0.0};
    const Rgb cs = {s.red, s.green, s.blue}, cd = {d.red, d.green, d.blue};
    const Rgb b = blended<mode>(cd, cs, floatWorld);
    Rgb co;
    // There are three disjoint parts: source alone, the overlap carrying the blend, and
    // destination alone. Dividing by ao gives straight colour. With as 1 and ad 0.5, co is 0.5 *
    // cs + 0.5 * b.
    for (int i = 0; i < 3; ++i) co[i] = (as * (1.0 - ad) * cs[i] + as * ad * b[i] + (1.0 - as) * ad * cd[i]) / ao;
    return {ao, co[0], co[1], co[2]};
}

// Straight-alpha "over", the top's alpha already scaled: IN_FRONT, and BEHIND with the roles swapped.
inline Normalised over(const Normalised& top, double topAlpha, const Normalised& bottom, double bottomAlpha) {
    // rest is how much of the bottom shows through. A top alpha of 0.5 over an opaque bottom gives
    // alpha 1 and the average of the two colours.
    const double rest = bottomAlpha * (1.0 - topAlpha);
    const double alpha = topAlpha + rest;
    if (alpha <= 0.0) return {0.0, 0.0, 0.0, 0.0};
    return {alpha, (top.red * topAlpha + bottom.red * rest) / alpha, (top.green * topAlpha + bottom.green * rest) / alpha,
            (top.blue * topAlpha + bottom.blue * rest) / alpha};
}

// The 32-bit MurmurHash3 finaliser spreads each input bit across the whole word.
inline std::uint32_t fmix32(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

inline double dissolveDraw(long long x, long long y, A_long seed) {
    const std::uint32_t h = fmix32((static_cast<std::uint32_t>(x) * 0x8DA6B343u) ^
                                   (static_cast<std::uint32_t>(y) * 0xD8163841u) ^
                                   (static_cast<std::uint32_t>(seed) * 0xCB1AB31Fu));
    // Dividing by 2^32 maps the hash into [0, 1). The draw depends only on x, y and seed, so it is
    // the same whatever thread or order handles the pixel.
    return h / 4294967296.0;
}

// One destination pixel composited by the mode M; `opacity` is already normalised.
template <PF_TransferMode M>
Normalised compositeAs(const PF_CompositeMode& mode, double opacity, const Normalised& src, const Normalised& dst,
                       const PixelSite& site) {
    const double as = src.alpha * opacity;
    Normalised out;
    if constexpr (M == PF_Xfer_IN_FRONT) {
        out = over(src, as, dst, dst.alpha);
    } else if constexpr (M == PF_Xfer_BEHIND) {
        out = over(dst, dst.alpha, src, as);
    } else if constexpr (M == PF_Xfer_DISSOLVE) {
        // A dissolve pixel is all or nothing. The source wins as opaque when the draw falls below
        // its scaled alpha, and otherwise the destination is left unchanged.
        out = dissolveDraw(site.x, site.y, mode.rand_seed) < as ? Normalised{1.0, src.red, src.green, src.blue} : dst;
    } else {
        out = blendOver<M>(src, as, dst, site.floatWorld);
    }
    // With rgb_only the destination's alpha survives whatever the mode computed.
    if (mode.rgb_only) out.alpha = dst.alpha;
    return out;
}

// Calls body(std::integral_constant<PF_TransferMode, M>{}) for a mode that compositesMode accepts.
template <typename Body>
decltype(auto) withMode(PF_TransferMode mode, Body&& body) {
    switch (mode) {
        case PF_Xfer_IN_FRONT: return body(std::integral_constant<PF_TransferMode, PF_Xfer_IN_FRONT>{});
        case PF_Xfer_BEHIND: return body(std::integral_constant<PF_TransferMode, PF_Xfer_BEHIND>{});
        case PF_Xfer_DISSOLVE: return body(std::integral_constant<PF_TransferMode, PF_Xfer_DISSOLVE>{});
        case PF_Xfer_ADD: return body(std::integral_constant<PF_TransferMode, PF_Xfer_ADD>{});
        case PF_Xfer_MULTIPLY: return body(std::integral_constant<PF_TransferMode, PF_Xfer_MULTIPLY>{});
        case PF_Xfer_SCREEN: return body(std::integral_constant<PF_TransferMode, PF_Xfer_SCREEN>{});
        case PF_Xfer_OVERLAY: return body(std::integral_constant<PF_TransferMode, PF_Xfer_OVERLAY>{});
        case PF_Xfer_SOFT_LIGHT: return body(std::integral_constant<PF_TransferMode, PF_Xfer_SOFT_LIGHT>{});
        case PF_Xfer_HARD_LIGHT: return body(std::integral_constant<PF_TransferMode, PF_Xfer_HARD_LIGHT>{});
        case PF_Xfer_COLOR_DODGE2: return body(std::integral_constant<PF_TransferMode, PF_Xfer_COLOR_DODGE2>{});
        case PF_Xfer_COLOR_BURN2: return body(std::integral_constant<PF_TransferMode, PF_Xfer_COLOR_BURN2>{});
        case PF_Xfer_DARKEN: return body(std::integral_constant<PF_TransferMode, PF_Xfer_DARKEN>{});
        case PF_Xfer_LIGHTEN: return body(std::integral_constant<PF_TransferMode, PF_Xfer_LIGHTEN>{});
        case PF_Xfer_DIFFERENCE2: return body(std::integral_constant<PF_TransferMode, PF_Xfer_DIFFERENCE2>{});
        case PF_Xfer_EXCLUSION: return body(std::integral_constant<PF_TransferMode, PF_Xfer_EXCLUSION>{});
        case PF_Xfer_HUE: return body(std::integral_constant<PF_TransferMode, PF_Xfer_HUE>{});
        case PF_Xfer_SATURATION: return body(std::integral_constant<PF_TransferMode, PF_Xfer_SATURATION>{});
        // Any mode not listed runs as luminosity, so an unfiltered mode would be silently treated
        // as PF_Xfer_LUMINOSITY.
        default: return body(std::integral_constant<PF_TransferMode, PF_Xfer_LUMINOSITY>{});
    }
}

}  // namespace Composite
}  // namespace Sim
