// Axis-aligned rectangle; right and bottom are exclusive.
#pragma once

#include <algorithm>

namespace Orvane {

template <typename T>
struct Rect {
    T left{};
    T top{};
    T right{};
    T bottom{};

    constexpr Rect() = default;
    constexpr Rect(T left_, T top_, T right_, T bottom_) : left(left_), top(top_), right(right_), bottom(bottom_) {}

    constexpr T width() const { return right - left; }
    constexpr T height() const { return bottom - top; }
    // Written as negations so that NaN bounds count as empty.
    constexpr bool isEmpty() const { return !(left < right) || !(top < bottom); }
    constexpr bool contains(T x, T y) const { return left <= x && x < right && top <= y && y < bottom; }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

// The common part of two rectangles; empty (possibly with crossed bounds) when they do not meet.
template <typename T>
constexpr Rect<T> intersection(const Rect<T>& a, const Rect<T>& b) {
    return Rect<T>(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                   std::min(a.bottom, b.bottom));
}

}  // namespace Orvane
