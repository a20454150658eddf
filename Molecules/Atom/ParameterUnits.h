// Unit changes of element parameters as their streams deliver them: percentages become
// fractions and angles radians (one product each, in double; float members round once).
#pragma once

#include <cmath>

#include "orvane/parameter/checkout.h"

namespace Common::Units {

inline double percent(double v) { return v * 0.01; }
inline float percentFloat(float v) { return static_cast<float>(v * 0.01); }
inline double radians(double degrees) { return degrees * Orvane::kDegreesToRadians; }
// Degrees as a share of a whole outline.
inline double turns(double degrees) { return degrees / 360.0; }
// Sizes below 0 read as 0.
inline double nonNegative(double v) { return v < 0.0 ? 0.0 : v; }
// Degrees wrapped into [0, 360).
inline double wrapDegrees(double degrees) {
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

}  // namespace Common::Units
