// The geometry the polygon, cross and line drawers draw at all; anything beyond it draws nothing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace Drawer {

// Fewer than three vertices make no outline, and the atoms pass at most 100, so a count far beyond that is bad
// input rather than a shape worth its memory.
inline constexpr std::int32_t kMinVertexCount = 3;
inline constexpr std::int32_t kMaxVertexCount = 10000;

inline bool drawableVertexCount(std::int32_t n) { return n >= kMinVertexCount && n <= kMaxVertexCount; }

// Coordinates and lengths up to this keep their squares, and so every distance, finite.
inline constexpr double kMaxMagnitude = 1e100;

// Whether every value is a number within kMaxMagnitude.
inline bool drawableMagnitudes(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::fabs(v) <= kMaxMagnitude; });
}

}  // namespace Drawer
