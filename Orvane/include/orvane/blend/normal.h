// Normal compositing, upper over lower, one formula per depth. This is the drawers' hottest path, so it lives in
// the header to be inlined, and the 8-bit channel divisions are multiplications by exact reciprocals.
#pragma once

#include <array>
#include <cstdint>

#include "orvane/blend/depth.h"
#include "pf_effect.h"

namespace Orvane {
namespace Blend {
namespace detail {

// R[d] = ceil(2^32 / d) = (2^32 + e) / d with 0 <= e < d. For n < 2^16, n·R[d] / 2^32 exceeds n / d by
// n·e / (d·2^32) < 2^-16 < 1/d, too little to lift n / d (whose fraction is at most 1 - 1/d) to the next integer:
// (n·R[d]) >> 32 is floor(n / d).
inline constexpr std::array<std::uint64_t, 256> kReciprocal8 = [] {
    std::array<std::uint64_t, 256> table{};
    for (std::uint64_t d = 1; d < table.size(); ++d) {
        table[d] = ((std::uint64_t{1} << 32) + d - 1) / d;
    }
    return table;
}();

// floor(n / d) for n < 2^16 and 1 <= d <= 255.
inline std::uint32_t divide8(std::uint32_t n, std::uint32_t d) {
    return static_cast<std::uint32_t>((n * kReciprocal8[d]) >> 32);
}

// The lower weight d = (255 - aU)·aL / 255, rounded by (k + k/256 + 1) / 256, is at most 255 - aU: the alpha
// aU + d and every channel sum cL·d + cU·aU <= 255·alpha stay within divide8's range.
inline PF_Pixel over(const PF_Pixel& lower, const PF_Pixel& upper) {
    if (upper.alpha == 255) {
        return upper;
    }
    const std::uint32_t aU = upper.alpha;
    const std::uint32_t k = (255 - aU) * lower.alpha;
    const std::uint32_t d = (k + (k >> 8) + 1) >> 8;
    const std::uint32_t alpha = aU + d;
    const auto channel = [&](std::uint32_t cL, std::uint32_t cU) {
        return static_cast<A_u_char>(divide8(cL * d + cU * aU, alpha));
    };
    return PF_Pixel{static_cast<A_u_char>(alpha), channel(lower.red, upper.red), channel(lower.green, upper.green),
                    channel(lower.blue, upper.blue)};
}

// With channels read as at most 32768, c <= 32768 - aU, so the alpha c + aU is at most 32768 and each channel sum
// at most 32768·alpha <= 2^30: 32-bit unsigned arithmetic is exact, and every result is within 32768 unlimited.
inline PF_Pixel16 over(const PF_Pixel16& lower, const PF_Pixel16& upper) {
    const auto read = [](A_u_short v) { return static_cast<std::uint32_t>(Depth<PF_Pixel16>::read(v)); };
    const std::uint32_t aU = read(upper.alpha);
    const std::uint32_t c = ((32768 - aU) * read(lower.alpha)) >> 15;
    const std::uint32_t alpha = c + aU;
    const auto channel = [&](A_u_short cL, A_u_short cU) {
        return static_cast<A_u_short>((read(cL) * c + read(cU) * aU) / alpha);
    };
    return PF_Pixel16{static_cast<A_u_short>(alpha), channel(lower.red, upper.red), channel(lower.green, upper.green),
                      channel(lower.blue, upper.blue)};
}

// Unclamped, in single precision.
inline PF_PixelFloat over(const PF_PixelFloat& lower, const PF_PixelFloat& upper) {
    const float wL = lower.alpha * (1.0f - upper.alpha);
    const float alpha = upper.alpha + wL;
    const auto channel = [&](float cL, float cU) { return (cL * wL + cU * upper.alpha) / alpha; };
    return PF_PixelFloat{alpha, channel(lower.red, upper.red), channel(lower.green, upper.green),
                         channel(lower.blue, upper.blue)};
}

}  // namespace detail
}  // namespace Blend
}  // namespace Orvane
