// Snapping a random draw to the cells of "Use Number" and facing out of a rectangle: the
// arithmetic the Exploder's and the Emitter's source shapes share.
#pragma once

#include "Atom/LayoutMath.h"
#include "Camera/E.h"
#include "orvane/vector.h"

namespace Common {

// floor(u x count) through the host's maths, within 0 .. count - 1 (a count below 1 as 1): a
// hash of exactly 1, or a cube root rounded up to 1, would name the cell past the last.
int cellOf(const HostMath& math, double u, int count);

// index / (count - 1) along a span that includes both ends; a count of 1 (or less) leaves the
// index as it is.
inline double spread(double index, int count) { return count <= 1 ? index : index / (count - 1); }

// The way to the nearest edge of a rectangle at fractions (fx, fy) of it, in the frame's x-y
// plane; ties go to the x edges, the middle counts as the positive side.
Orvane::Vector3<double> nearestEdge(const HostMath& math, double fx, double fy, const E& frame);

}  // namespace Common
