// Numbers many tests write, defined once: tests compiled in one batch would otherwise define them twice.
#pragma once

#include <limits>

namespace TestSupport {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kDegree = 0.017453292519943295;  // kPi / 180
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace TestSupport
