// Easing curves that bend a progress value in 0..1. Instantiated for double and float; the
// float curves use single-precision constants and maths throughout.
#pragma once

namespace Orvane {

// The effects' easing popups offer Linear..Bounce (0..8); Back and Elastic are for code only.
// Any value outside 1..10 behaves as Linear.
enum class EasingType : int {
    Linear = 0,
    Quad = 1,
    Cubic = 2,
    Quart = 3,
    Quint = 4,
    Expo = 5,
    Circ = 6,
    Sine = 7,
    Bounce = 8,
    Back = 9,
    Elastic = 10,
};

// t ≤ 0 (or NaN) gives exactly 0 and t ≥ 1 exactly 1, whatever the type.
template <typename T>
T easeIn(T t, EasingType type);
template <typename T>
T easeOut(T t, EasingType type);
template <typename T>
T easeInOut(T t, EasingType type);

// Ranged forms: x is located within [a, b] (either order), eased, and mapped back; outside the
// range the nearer end is returned.
template <typename T>
T easeIn(T x, T a, T b, EasingType type);
template <typename T>
T easeOut(T x, T a, T b, EasingType type);
template <typename T>
T easeInOut(T x, T a, T b, EasingType type);

}  // namespace Orvane
