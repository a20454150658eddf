// Square matrices acting on row vectors: a point p maps to p·M, the translation lives in
// the last row, and in a product A·B the left factor A is applied first.
#pragma once

#include <cmath>
#include <utility>

#include "orvane/vector.h"

namespace Orvane {

template <typename T, int N>
struct SquareMatrix {
    T m[N][N];

    // The identity.
    constexpr SquareMatrix() : m{} {
        for (int i = 0; i < N; ++i) {
            m[i][i] = T(1);
        }
    }
    constexpr explicit SquareMatrix(const T (&rows)[N][N]) : m{} {
        for (int r = 0; r < N; ++r) {
            for (int c = 0; c < N; ++c) {
                m[r][c] = rows[r][c];
            }
        }
    }

    constexpr T* operator[](int row) { return m[row]; }
    constexpr const T* operator[](int row) const { return m[row]; }

    // a·b, each element summed over k in ascending order.
    friend constexpr SquareMatrix operator*(const SquareMatrix& a, const SquareMatrix& b) {
        SquareMatrix p;
        for (int r = 0; r < N; ++r) {
            for (int c = 0; c < N; ++c) {
                T sum = a.m[r][0] * b.m[0][c];
                for (int k = 1; k < N; ++k) {
                    sum += a.m[r][k] * b.m[k][c];
                }
                p.m[r][c] = sum;
            }
        }
        return p;
    }

    // Stores b·this: b is applied to a point before this matrix. A chain "X, then Y" is
    // therefore built as Y *= X.
    constexpr SquareMatrix& operator*=(const SquareMatrix& b) { return *this = b * *this; }

    friend constexpr bool operator==(const SquareMatrix& a, const SquareMatrix& b) {
        for (int r = 0; r < N; ++r) {
            for (int c = 0; c < N; ++c) {
                if (a.m[r][c] != b.m[r][c]) {
                    return false;
                }
            }
        }
        return true;
    }
    friend constexpr bool operator!=(const SquareMatrix& a, const SquareMatrix& b) { return !(a == b); }

    // Gauss-Jordan elimination with partial pivoting; of equal pivot candidates the upper
    // row wins. A singular matrix is not detected: its zero pivot yields non-finite elements.
    SquareMatrix inverse() const {
        SquareMatrix a = *this;
        SquareMatrix inv;
        for (int k = 0; k < N; ++k) {
            int pivotRow = k;
            T largest = std::abs(a.m[k][k]);
            for (int r = k + 1; r < N; ++r) {
                if (std::abs(a.m[r][k]) > largest) {
                    largest = std::abs(a.m[r][k]);
                    pivotRow = r;
                }
            }
            if (pivotRow != k) {
                std::swap(a.m[pivotRow], a.m[k]);
                std::swap(inv.m[pivotRow], inv.m[k]);
            }
            const T scale = T(1) / a.m[k][k];
            for (int c = 0; c < N; ++c) {
                a.m[k][c] *= scale;
                inv.m[k][c] *= scale;
            }
            for (int j = 0; j < N; ++j) {
                if (j == k) {
                    continue;
                }
                const T factor = a.m[j][k];
                for (int c = 0; c < N; ++c) {
                    a.m[j][c] -= factor * a.m[k][c];
                    inv.m[j][c] -= factor * inv.m[k][c];
                }
            }
        }
        return inv;
    }
};

// 2D affine transform; the last column stays (0, 0, 1).
template <typename T>
using Matrix3 = SquareMatrix<T, 3>;

// 3D homogeneous transform.
template <typename T>
using Matrix4 = SquareMatrix<T, 4>;

template <typename T>
constexpr Vector2<T> transformPoint(const Matrix3<T>& m, const Vector2<T>& p) {
    return Vector2<T>(p.x * m.m[0][0] + p.y * m.m[1][0] + m.m[2][0], p.x * m.m[0][1] + p.y * m.m[1][1] + m.m[2][1]);
}

template <typename T>
constexpr Vector2<T> transformDirection(const Matrix3<T>& m, const Vector2<T>& d) {
    return Vector2<T>(d.x * m.m[0][0] + d.y * m.m[1][0], d.x * m.m[0][1] + d.y * m.m[1][1]);
}

// The point extended by w = 1; no perspective division.
template <typename T>
constexpr Vector3<T> transformPoint(const Matrix4<T>& m, const Vector3<T>& p) {
    return Vector3<T>(p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                      p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                      p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]);
}

// The direction extended by w = 0: rows 0 to 2 only.
template <typename T>
constexpr Vector3<T> transformDirection(const Matrix4<T>& m, const Vector3<T>& d) {
    return Vector3<T>(d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
                      d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
                      d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]);
}

template <typename T>
constexpr Matrix3<T> translation(const Vector2<T>& offset) {
    Matrix3<T> t;
    t.m[2][0] = offset.x;
    t.m[2][1] = offset.y;
    return t;
}

template <typename T>
constexpr Matrix4<T> translation(const Vector3<T>& offset) {
    Matrix4<T> t;
    t.m[3][0] = offset.x;
    t.m[3][1] = offset.y;
    t.m[3][2] = offset.z;
    return t;
}

template <typename T>
constexpr Matrix3<T> scaling(const Vector2<T>& factors) {
    Matrix3<T> s;
    s.m[0][0] = factors.x;
    s.m[1][1] = factors.y;
    return s;
}

template <typename T>
constexpr Matrix4<T> scaling(const Vector3<T>& factors) {
    Matrix4<T> s;
    s.m[0][0] = factors.x;
    s.m[1][1] = factors.y;
    s.m[2][2] = factors.z;
    return s;
}

// 2D rotation by an angle in radians; positive angles turn the x axis towards the y axis.
template <typename T>
Matrix3<T> rotation(T angle) {
    const T c = std::cos(angle);
    const T s = std::sin(angle);
    Matrix3<T> r;
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

// m·R, R rotating by the angle (radians) about the axis: a point is transformed by m first,
// then rotated. With normalizeAxis a (near-)zero axis becomes (0, 0, 0); otherwise the axis is
// used as given.
template <typename T>
Matrix4<T> rotate(const Matrix4<T>& m, double angle, const Vector3<T>& axis, bool normalizeAxis) {
    const Vector3<T> a = normalizeAxis ? axis.normalize() : axis;
    const T c = static_cast<T>(std::cos(angle));
    const T s = static_cast<T>(std::sin(angle));
    const T t = T(1) - c;
    const T x = a.x;
    const T y = a.y;
    const T z = a.z;
    const T rows[4][4] = {
        {x * x * t + c, x * y * t + z * s, x * z * t - y * s, T(0)},
        {x * y * t - z * s, y * y * t + c, y * z * t + x * s, T(0)},
        {x * z * t + y * s, y * z * t - x * s, z * z * t + c, T(0)},
        {T(0), T(0), T(0), T(1)},
    };
    return m * Matrix4<T>(rows);
}

}  // namespace Orvane
