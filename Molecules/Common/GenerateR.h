// Rotation matrix of a sprite from three angles.
#pragma once

#include "orvane/matrix.h"
#include "orvane/vector.h"

namespace Common {

// Rotations about Z, then Y, then X (radians, row vectors: the Z turn acts first). An angle
// of magnitude 1e-6 or less contributes nothing at all.
Orvane::Matrix4<double> generateR(const Orvane::Vector3<double>& angles);
// The same three turns, each applied however small; normalizeAxes as Orvane::rotate takes it.
Orvane::Matrix4<double> generateFullR(const Orvane::Vector3<double>& angles, bool normalizeAxes);

// A generator's own transform: minus the anchor, the uniform scale (a magnitude below 1e-6,
// or NaN, as 1e-6), the Z, Y and X rotations (radians), then the position.
Orvane::Matrix4<double> generateTransform(const Orvane::Vector3<double>& anchor, double scale,
                                          const Orvane::Vector3<double>& rotation,
                                          const Orvane::Vector3<double>& position);

// Turns the local Z axis onto d: first about X by minus its pitch, then about Y by its yaw
// (the C library's atan2 and square root). A zero d gives the identity.
Orvane::Matrix4<double> turnZOnto(const Orvane::Vector3<double>& d);

}  // namespace Common
