// 2D and 3D vectors with value semantics, used per pixel by the drawers.
#pragma once

#include <cmath>

namespace Orvane {

// Lengths at or below this (2^-52) are treated as zero when normalising.
inline constexpr double kNormalizeEpsilon = 2.220446049250313e-16;

// Components start at zero; each binary operator copies its left operand and applies the compound
// form, so the two kinds cannot drift apart.
template <typename T>
struct Vector2 {
    T x{};
    T y{};

    constexpr Vector2() = default;
    constexpr Vector2(T x_, T y_) : x(x_), y(y_) {}
    // Explicit, so a change of component type is always visible; each component goes through
    // static_cast, so (2.7, -2.7) as Vector2<int> is (2, -2).
    template <typename U>
    constexpr explicit Vector2(const Vector2<U>& v) : x(static_cast<T>(v.x)), y(static_cast<T>(v.y)) {}

    constexpr Vector2& operator+=(const Vector2& v) { x += v.x; y += v.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& v) { x -= v.x; y -= v.y; return *this; }
    constexpr Vector2& operator*=(T s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(T s) { x /= s; y /= s; return *this; }

    friend constexpr Vector2 operator+(Vector2 a, const Vector2& b) { return a += b; }
    friend constexpr Vector2 operator-(Vector2 a, const Vector2& b) { return a -= b; }
    friend constexpr Vector2 operator-(const Vector2& a) { return Vector2(-a.x, -a.y); }
    friend constexpr Vector2 operator*(Vector2 a, T s) { return a *= s; }
    // A scalar on the left gives the same result as one on the right, built directly rather than
    // through operator*=.
    friend constexpr Vector2 operator*(T s, const Vector2& a) { return Vector2(s * a.x, s * a.y); }
    friend constexpr Vector2 operator/(Vector2 a, T s) { return a /= s; }
    // Exact comparison with no tolerance; a NaN component makes a vector unequal even to itself.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

    constexpr T dot(const Vector2& v) const { return x * v.x + y * v.y; }
    // For an integer T the double root is truncated on return: (3, 4) gives 5, but (1, 1) gives 1.
    T length() const { return std::sqrt(x * x + y * y); }
};

template <typename T>
struct Vector3 {
    // As with Vector2, a default-built Vector3 is (0, 0, 0), which normalize also returns for a
    // degenerate vector.
    T x{};
    T y{};
    T z{};

    constexpr Vector3() = default;
    constexpr Vector3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
    template <typename U>
    constexpr explicit Vector3(const Vector3<U>& v)
        : x(static_cast<T>(v.x)), y(static_cast<T>(v.y)), z(static_cast<T>(v.z)) {}

    constexpr Vector3& operator+=(const Vector3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    constexpr Vector3& operator*=(T s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(T s) { x /= s; y /= s; z /= s; return *this; }

    friend constexpr Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }
    friend constexpr Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }
    friend constexpr Vector3 operator-(const Vector3& a) { return Vector3(-a.x, -a.y, -a.z); }
    friend constexpr Vector3 operator*(Vector3 a, T s) { return a *= s; }
    friend constexpr Vector3 operator*(T s, const Vector3& a) { return Vector3(s * a.x, s * a.y, s * a.z); }
    friend constexpr Vector3 operator/(Vector3 a, T s) { return a /= s; }
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

    constexpr T dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    // Right-handed: (1, 0, 0) × (0, 1, 0) is (0, 0, 1), and swapping the operands negates the
    // result.
    constexpr Vector3 cross(const Vector3& v) const {
        return Vector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    T length() const { return std::sqrt(x * x + y * y + z * z); }

    // Unit vector in the same direction; a (near-)zero or non-finite-length vector gives (0, 0, 0).
    Vector3 normalize() const {
        const T len = length();
        // Written as a negated comparison so that a NaN length also takes the zero branch; (3, 0,
        // 4) has length 5 and becomes (0.6, 0, 0.8).
        if (!(len > static_cast<T>(kNormalizeEpsilon))) {
            return Vector3();
        }
        return Vector3(x / len, y / len, z / len);
    }
};

// Component-wise product, e.g. a point scaled by the render's per-axis downsample factors.
template <typename T>
constexpr Vector2<T> multiplyComponents(const Vector2<T>& a, const Vector2<T>& b) {
    // For example (100, 50) with factors (0.5, 0.25) gives (50, 12.5).
    return Vector2<T>(a.x * b.x, a.y * b.y);
}

template <typename T>
constexpr Vector3<T> multiplyComponents(const Vector3<T>& a, const Vector3<T>& b) {
    // The same per axis in three dimensions; no component mixes with another, unlike dot or cross.
    return Vector3<T>(a.x * b.x, a.y * b.y, a.z * b.z);
}

}  // namespace Orvane
