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

}  // namespace Common
