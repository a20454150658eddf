// What the drawers' golden tests expect of a pixel: its alpha and grey level at each depth, or that it is left as
// it was (transparent).
#pragma once

#include <gtest/gtest.h>

#include "pf_effect.h"
#include "support/pixel_compare.h"

namespace GoldenPixels {

struct Expected {
    bool untouched;
    int alpha8, grey8;
    int alpha16, grey16;
    float alphaF, greyF;
};

inline constexpr Expected kUntouched{true, 0, 0, 0, 0, 0.0f, 0.0f};
inline constexpr Expected kFull{false, 255, 255, 32768, 32768, 1.0f, 1.0f};
inline constexpr Expected kHalf{false, 127, 255, 16384, 32768, 0.5f, 1.0f};
inline constexpr Expected kQuarter{false, 63, 255, 8192, 32768, 0.25f, 1.0f};
// A white fill over a black stroke at opacity 0.5: inside, on the outline (the fill at half alpha over the full
// stroke), in the stroke band.
inline constexpr Expected kHalfOpacityFill{false, 127, 255, 16384, 32768, 0.5f, 1.0f};
inline constexpr Expected kHalfOpacityEdge{false, 127, 127, 16384, 16384, 0.5f, 0.5f};
inline constexpr Expected kHalfOpacityStroke{false, 127, 0, 16384, 0, 0.5f, 0.0f};

template <typename Pixel>
Pixel pixelOf(const Expected& e);

template <>
inline PF_Pixel pixelOf(const Expected& e) {
    return {A_u_char(e.alpha8), A_u_char(e.grey8), A_u_char(e.grey8), A_u_char(e.grey8)};
}

template <>
inline PF_Pixel16 pixelOf(const Expected& e) {
    return {A_u_short(e.alpha16), A_u_short(e.grey16), A_u_short(e.grey16), A_u_short(e.grey16)};
}

template <>
inline PF_PixelFloat pixelOf(const Expected& e) {
    return {e.alphaF, e.greyF, e.greyF, e.greyF};
}

template <typename Pixel>
void expectPixel(const Pixel& actual, const Expected& e) {
    EXPECT_EQ(actual, e.untouched ? Pixel{} : pixelOf<Pixel>(e));
}

}  // namespace GoldenPixels
