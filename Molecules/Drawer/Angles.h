// The angles of the drawers' geometry: pi and its parts as the doubles nearest them, and the ramp width that
// stands in for an angle at a centre.
#pragma once

namespace Drawer {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kHalfPi = 1.5707963267948966;
// Angular ramp width at the centre itself, where one pixel subtends no angle.
inline constexpr double kCentreAngle = 1e-6;

}  // namespace Drawer
