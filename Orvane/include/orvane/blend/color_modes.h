// The blends computed on straight float colours: soft light and the HLS modes (hue, saturation, luminosity).
// Their pixel functions at every depth go through these colour-level templates.
#pragma once

#include <algorithm>
#include <cmath>

#include "orvane/blend/composite.h"
#include "orvane/blend/depth.h"
#include "orvane/color.h"
#include "orvane/colorsys.h"

namespace Orvane {
namespace Blend {

namespace detail {

template <typename T>
T softlightChannel(T l, T u) {
    return u < T(0.5) ? std::pow(l, T(2) * (T(1) - u)) : std::pow(l, T(1) / (T(2) * u));
}

template <typename T>
struct Extremes {
    T max;
    T min;
};

template <typename T>
Extremes<T> extremesOf(const Color<T>& c) {
    return {std::max(std::max(c.red, c.green), c.blue), std::min(std::min(c.red, c.green), c.blue)};
}

template <typename T>
T lightnessOf(const Color<T>& c) {
    const auto e = extremesOf(c);
    return (e.min + e.max) * T(0.5);
}

template <typename T>
T saturationOf(const Color<T>& c) {
    const auto e = extremesOf(c);
    if (e.max == e.min) {
        return T(0);
    }
    const T range = e.max - e.min;
    return (e.max + e.min) * T(0.5) < T(0.5) ? range / (e.max + e.min) : range / (T(2) - e.max - e.min);
}

// Composites with a whole mixed colour B made from the two colours.
template <typename T, typename MixColours>
Color<T> blendColours(const Color<T>& lower, const Color<T>& upper, MixColours mix) {
    return withShortcuts(lower, upper, [&](const Color<T>& l, const Color<T>& u) {
        return compositeFloat<Color<T>>(l, u, mix(l, u));
    });
}

}  // namespace detail

template <typename T>
Color<T> softlight(const Color<T>& lower, const Color<T>& upper) {
    return detail::blendColours(lower, upper, [](const Color<T>& l, const Color<T>& u) {
        using detail::softlightChannel;
        return Color<T>(T(0), softlightChannel(l.red, u.red), softlightChannel(l.green, u.green),
                        softlightChannel(l.blue, u.blue));
    });
}

// A grey upper colour has no hue: B is then the lower colour's luma as grey.
template <typename T>
Color<T> hue(const Color<T>& lower, const Color<T>& upper) {
    return detail::blendColours(lower, upper, [](const Color<T>& l, const Color<T>& u) {
        if (u.red == u.green && u.green == u.blue) {
            const T luma = T(0.299) * l.red + T(0.587) * l.green + T(0.114) * l.blue;
            return Color<T>(T(0), luma, luma, luma);
        }
        Color<T> hls = Colorsys::rgbToHls(l);
        hls.red = Colorsys::rgbToHls(u).red;
        return Colorsys::hlsToRgb(hls);
    });
}

template <typename T>
Color<T> saturation(const Color<T>& lower, const Color<T>& upper) {
    return detail::blendColours(lower, upper, [](const Color<T>& l, const Color<T>& u) {
        Color<T> hls = Colorsys::rgbToHls(l);
        hls.blue = detail::saturationOf(u);
        return Colorsys::hlsToRgb(hls);
    });
}

template <typename T>
Color<T> luminosity(const Color<T>& lower, const Color<T>& upper) {
    return detail::blendColours(lower, upper, [](const Color<T>& l, const Color<T>& u) {
        Color<T> hls = Colorsys::rgbToHls(l);
        hls.green = detail::lightnessOf(u);
        return Colorsys::hlsToRgb(hls);
    });
}

namespace detail {

template <typename Pixel>
Pixel fromColour(const Color<float>& c) {
    if constexpr (std::is_same_v<Pixel, PF_PixelFloat>) {
        return PF_PixelFloat{c.alpha, c.red, c.green, c.blue};  // float blends leave the alpha unclamped
    } else {
        return static_cast<Pixel>(c);  // rounded, clamped and truncated
    }
}

// Float pixels hand the HLS modes their alphas held to [0, 1] (NaN as 0); integer alphas are in range already.
inline Color<float> withUnitAlpha(Color<float> c) {
    c.alpha = toAlphaFloat(c.alpha);
    return c;
}

// A pixel function built on a colour-level template: both pixels as straight float colours, the result back.
template <typename Pixel, Color<float> (*blend)(const Color<float>&, const Color<float>&), bool kUnitAlphas>
Pixel blendAsColours(const Pixel& lower, const Pixel& upper) {
    return withShortcuts(lower, upper, [](const Pixel& lowerPixel, const Pixel& upperPixel) {
        Color<float> l(inRange(lowerPixel));
        Color<float> u(inRange(upperPixel));
        if constexpr (kUnitAlphas) {
            l = withUnitAlpha(l);
            u = withUnitAlpha(u);
        }
        return fromColour<Pixel>(blend(l, u));
    });
}

}  // namespace detail
}  // namespace Blend
}  // namespace Orvane
