// Colours in the host's channel order (alpha, red, green, blue).
// Color<float> holds straight values, 0 none and 1 full (not enforced), and converts to and from
// the three host pixels in single precision. The unsigned instances are accumulation sums.
#pragma once

#include <type_traits>

#include "pf_effect.h"

namespace Orvane {

// channel·255 + 0.5, clamped to 0..255 and truncated; NaN gives 0.
inline A_u_char toChannel8(float channel) {
    const float v = channel * 255.0f + 0.5f;
    if (!(v >= 0.0f)) {
        return 0;
    }
    if (v > 255.0f) {
        return 255;
    }
    return static_cast<A_u_char>(v);
}

// channel·32768 + 0.5, clamped to 0..32768 and truncated; NaN gives 0.
inline A_u_short toChannel16(float channel) {
    const float v = channel * 32768.0f + 0.5f;
    if (!(v >= 0.0f)) {
        return 0;
    }
    if (v > 32768.0f) {
        return 32768;
    }
    return static_cast<A_u_short>(v);
}

// Float pixels keep colour channels unclamped; only the alpha is held to 0..1 (NaN gives 0).
inline float toAlphaFloat(float alpha) {
    if (!(alpha > 0.0f)) {
        return 0.0f;
    }
    return alpha > 1.0f ? 1.0f : alpha;
}

template <typename T>
struct Color {
    T alpha{};
    T red{};
    T green{};
    T blue{};

    constexpr Color() = default;
    constexpr Color(T alpha_, T red_, T green_, T blue_) : alpha(alpha_), red(red_), green(green_), blue(blue_) {}

    explicit Color(const PF_Pixel& p)
        : Color(p.alpha / 255.0f, p.red / 255.0f, p.green / 255.0f, p.blue / 255.0f) {
        requireFloat();
    }
    explicit Color(const PF_Pixel16& p)
        : Color(p.alpha * kInv16, p.red * kInv16, p.green * kInv16, p.blue * kInv16) {
        requireFloat();
    }
    explicit Color(const PF_PixelFloat& p) : Color(p.alpha, p.red, p.green, p.blue) { requireFloat(); }

    operator PF_Pixel() const {
        requireFloat();
        return PF_Pixel{toChannel8(alpha), toChannel8(red), toChannel8(green), toChannel8(blue)};
    }
    operator PF_Pixel16() const {
        requireFloat();
        return PF_Pixel16{toChannel16(alpha), toChannel16(red), toChannel16(green), toChannel16(blue)};
    }
    operator PF_PixelFloat() const {
        requireFloat();
        return PF_PixelFloat{toAlphaFloat(alpha), red, green, blue};
    }

    constexpr Color& operator+=(const Color& c) {
        alpha += c.alpha;
        red += c.red;
        green += c.green;
        blue += c.blue;
        return *this;
    }
    friend constexpr Color operator+(Color a, const Color& b) { return a += b; }
    friend constexpr bool operator==(const Color& a, const Color& b) {
        return a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    friend constexpr bool operator!=(const Color& a, const Color& b) { return !(a == b); }

private:
    static constexpr float kInv16 = 1.0f / 32768.0f;  // 2^-15, exact

    static constexpr void requireFloat() {
        static_assert(std::is_same_v<T, float>, "host pixel conversions exist for Color<float> only");
    }
};

}  // namespace Orvane
