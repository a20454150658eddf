/*
 * Implements easing curves for float and double. Each easeIn, easeOut and easeInOut sends t
 * through clamped, which pins the ends to 0 and 1, and then evaluates the chosen EasingType curve.
 * The four-argument forms first map x from [a, b] to t through ranged and scale the eased value
 * back. An unknown type returns t unchanged.
 */
#include "orvane/easing.h"

#include <cmath>

namespace Orvane {
namespace {

// Constants are written once in double and rounded to T, so the float curves use the
// single-precision value of each.
template <typename T>
constexpr T c(double value) {
    return static_cast<T>(value);
}

template <typename T>
T pow2(T exponent) {
    return std::pow(T(2), exponent);
}

template <typename T>
T bounce(T u) {
    // Piecewise parabolas, each closer to 1: bounce(0) is 0, and at u = 1 the last piece gives
    // 7.5625 × 0.04545² + 0.984375 ≈ 1.
    if (u < c<T>(0.36363636363636365)) {
        return c<T>(7.5625) * (u * u);
    }
    if (u < c<T>(0.7272727272727273)) {
        const T v = u - c<T>(0.5454545454545454);
        return c<T>(7.5625) * (v * v) + c<T>(0.75);
    }
    if (u < c<T>(0.9090909090909091)) {
        const T v = u - c<T>(0.8181818181818182);
        return c<T>(7.5625) * (v * v) + c<T>(0.9375);
    }
    const T v = u - c<T>(0.9545454545454546);
    return c<T>(7.5625) * (v * v) + c<T>(0.984375);
}

// Shared end clamps: NaN is treated as "not started".
template <typename T, typename Curve>
T clamped(T t, Curve curve) {
    // Curves only ever see t strictly inside (0, 1), so the ends are exact: Expo's in-curve would
    // give 2^-10 ≈ 0.00098 at t = 0, but 0 is returned here.
    if (!(t > T(0))) {
        return T(0);
    }
    if (t >= T(1)) {
        return T(1);
    }
    return curve(t);
}

template <typename T>
T easeInCurve(T t, EasingType type) {
    const T halfPi = c<T>(1.5707963267948966);
    const T twoPi = c<T>(6.283185307179586);
    switch (type) {
    case EasingType::Quad: return t * t;
    case EasingType::Cubic: return t * t * t;
    case EasingType::Quart: return t * t * t * t;
    case EasingType::Quint: return t * t * t * t * t;
    case EasingType::Expo: return pow2(T(10) * (t - T(1)));
    case EasingType::Circ: return -(std::sqrt(T(1) - t * t) - T(1));
    case EasingType::Sine: return T(1) - std::cos(t * halfPi);
    case EasingType::Bounce: return T(1) - bounce(T(1) - t);
    // Back dips below zero: t = 0.5 gives (1.35079 − 1.70158) × 0.25 ≈ −0.088.
    case EasingType::Back: return (t * c<T>(2.70158) - c<T>(1.70158)) * (t * t);
    case EasingType::Elastic:
        return std::sin((t - T(1) - c<T>(0.075)) * (-twoPi) / c<T>(0.3)) * pow2(T(10) * (t - T(1)));
    default: return t;
    }
}

template <typename T>
T easeOutCurve(T t, EasingType type) {
    const T halfPi = c<T>(1.5707963267948966);
    const T twoPi = c<T>(6.283185307179586);
    // With v = t − 1 the out-curves mirror the in-curves; Cubic at t = 0.5 gives (−0.5)³ + 1 =
    // 0.875.
    const T v = t - T(1);
    switch (type) {
    case EasingType::Quad: return -(t - T(2)) * t;
    case EasingType::Cubic: return v * v * v + T(1);
    case EasingType::Quart: return -(v * v * v * v - T(1));
    case EasingType::Quint: return v * v * v * v * v + T(1);
    case EasingType::Expo: return T(1) - pow2(T(-10) * t);
    case EasingType::Circ: return std::sqrt(T(1) - v * v);
    case EasingType::Sine: return std::sin(t * halfPi);
    case EasingType::Bounce: return bounce(t);
    case EasingType::Back: return (v * c<T>(2.70158) + c<T>(1.70158)) * (v * v) + T(1);
    case EasingType::Elastic:
        return std::sin((t - c<T>(0.075)) * twoPi / c<T>(0.3)) * pow2(T(-10) * t) + T(1);
    default: return t;
    }
}

template <typename T>
T easeInOutCurve(T t, EasingType type) {
    const T pi = c<T>(3.141592653589793);
    const T twoPi = c<T>(6.283185307179586);
    const T half = c<T>(0.5);
    // u spans [0, 2]; below u = 1 the in-curve runs at half height, and above it p and q shift u
    // so the second half starts at 0.5. Quad at t = 0.75: u = 1.5 and p = 0.5, so −0.5 × ((−1.5) ×
    // 0.5 − 1) = 0.875.
    const T u = T(2) * t;
    const T p = u - T(1);
    const T q = u - T(2);
    const bool firstHalf = u < T(1);
    switch (type) {
    case EasingType::Quad: return firstHalf ? half * (u * u) : -half * ((p - T(2)) * p - T(1));
    case EasingType::Cubic: return firstHalf ? half * (u * u * u) : half * (q * q * q + T(2));
    case EasingType::Quart: return firstHalf ? half * (u * u * u * u) : -half * (q * q * q * q - T(2));
    case EasingType::Quint: return firstHalf ? half * (u * u * u * u * u) : half * (q * q * q * q * q + T(2));
    case EasingType::Expo: return firstHalf ? half * pow2(T(10) * p) : half * (T(2) - pow2(T(-10) * p));
    case EasingType::Circ:
        return firstHalf ? -half * (std::sqrt(T(1) - u * u) - T(1)) : half * (std::sqrt(T(1) - q * q) + T(1));
    case EasingType::Sine: return -half * (std::cos(pi * t) - T(1));
    case EasingType::Bounce:
        return t < half ? half * (T(1) - bounce(T(1) - u)) : half * bounce(p) + half;
    case EasingType::Back:
        return firstHalf ? half * ((u * c<T>(3.5949095) - c<T>(2.5949095)) * (u * u))
                         : half * ((q * c<T>(3.5949095) + c<T>(2.5949095)) * (q * q) + T(2));
    case EasingType::Elastic: {
        const T e = (p - c<T>(0.11249999999999999)) * twoPi / c<T>(0.44999999999999996);
        return firstHalf ? -half * pow2(T(10) * p) * std::sin(e) : half * pow2(T(-10) * p) * std::sin(e) + T(1);
    }
    default: return t;
    }
}

// x located within [a, b] (either order), eased, mapped back; a == b returns a.
template <typename T, typename Ease>
T ranged(T x, T a, T b, EasingType type, Ease ease) {
    // Either order works: with a = 10, b = 0 and x = 5, t is 0.5 and Quad easeIn returns 10 + 0.25
    // × (−10) = 7.5.
    if (b > a) {
        if (x <= a) return a;
        if (x >= b) return b;
    } else {
        if (x >= a) return a;
        if (x <= b) return b;
    }
    // A NaN x passes the end checks and gives a NaN t, which clamped turns into 0, so the result
    // is a; when a == b, every other x has already returned above.
    return a + ease((x - a) / (b - a), type) * (b - a);
}

}  // namespace

template <typename T>
T easeIn(T t, EasingType type) {
    return clamped(t, [type](T v) { return easeInCurve(v, type); });
}

template <typename T>
T easeOut(T t, EasingType type) {
    return clamped(t, [type](T v) { return easeOutCurve(v, type); });
}

template <typename T>
T easeInOut(T t, EasingType type) {
    return clamped(t, [type](T v) { return easeInOutCurve(v, type); });
}

template <typename T>
T easeIn(T x, T a, T b, EasingType type) {
    return ranged(x, a, b, type, [](T t, EasingType e) { return easeIn(t, e); });
}

template <typename T>
T easeOut(T x, T a, T b, EasingType type) {
    return ranged(x, a, b, type, [](T t, EasingType e) { return easeOut(t, e); });
}

template <typename T>
T easeInOut(T x, T a, T b, EasingType type) {
    return ranged(x, a, b, type, [](T t, EasingType e) { return easeInOut(t, e); });
}

// Instantiates all six functions for T; the two uses below cover double and float.
#define ORVANE_INSTANTIATE_EASING(T)                        \
    template T easeIn<T>(T, EasingType);                    \
    template T easeOut<T>(T, EasingType);                   \
    template T easeInOut<T>(T, EasingType);                 \
    template T easeIn<T>(T, T, T, EasingType);              \
    template T easeOut<T>(T, T, T, EasingType);             \
    template T easeInOut<T>(T, T, T, EasingType);

ORVANE_INSTANTIATE_EASING(double)
ORVANE_INSTANTIATE_EASING(float)
#undef ORVANE_INSTANTIATE_EASING

}  // namespace Orvane
