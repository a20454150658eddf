// HLS <-> RGB conversions. In HLS form a Color holds hue (degrees), lightness and saturation in
// its red, green and blue slots; the alpha passes through. Instantiated for float: every step is
// single precision.
#pragma once

#include <algorithm>
#include <cmath>

#include "orvane/color.h"

namespace Orvane {
namespace Colorsys {

// Hue into [0, 360): h − trunc(h / 360)·360, plus 360 when negative.
template <typename T>
T wrapHue(T h) {
    h = h - std::trunc(h / T(360)) * T(360);
    return h < T(0) ? h + T(360) : h;
}

// One RGB channel from the HLS ramp, at hue angle h.
template <typename T>
T hueRamp(T m1, T m2, T h) {
    h = wrapHue(h);
    if (h < T(60)) {
        return m1 + (m2 - m1) * h / T(60);
    }
    if (h < T(180)) {
        return m2;
    }
    if (h < T(240)) {
        return m1 + (m2 - m1) * (T(240) - h) / T(60);
    }
    return m1;
}

// Lightness is clamped to [0, 1], saturation of 0 or below gives grey and above 1 counts as 1.
template <typename T>
Color<T> hlsToRgb(const Color<T>& hls) {
    const T hue = wrapHue(hls.red);
    const T l = std::clamp(hls.green, T(0), T(1));
    T s = hls.blue;
    if (!(s > T(0))) {
        return Color<T>(hls.alpha, l, l, l);
    }
    if (s > T(1)) {
        s = T(1);
    }
    const T m2 = l < T(0.5) ? l * (T(1) + s) : l + s - l * s;
    const T m1 = T(2) * l - m2;
    return Color<T>(hls.alpha, hueRamp(m1, m2, hue + T(120)), hueRamp(m1, m2, hue), hueRamp(m1, m2, hue - T(120)));
}

template <typename T>
Color<T> rgbToHls(const Color<T>& rgb) {
    const T r = rgb.red;
    const T g = rgb.green;
    const T b = rgb.blue;
    const T maxC = std::max(std::max(r, g), b);
    const T minC = std::min(std::min(r, g), b);
    const T l = (maxC + minC) / T(2);
    if (maxC == minC) {
        return Color<T>(rgb.alpha, T(0), l, T(0));
    }
    const T d = maxC - minC;
    const T s = l < T(0.5) ? d / (maxC + minC) : d / (T(2) - maxC - minC);
    T h;
    if (r == maxC) {
        h = (g - b) * T(60) / d;
    } else if (g == maxC) {
        h = (b - r) * T(60) / d + T(120);
    } else {
        h = (r - g) * T(60) / d + T(240);
    }
    return Color<T>(rgb.alpha, wrapHue(h), l, s);
}

}  // namespace Colorsys
}  // namespace Orvane
