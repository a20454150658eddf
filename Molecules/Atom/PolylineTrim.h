// The drawn part of a polyline: "Length" is the fraction of the whole line that is drawn and
// "Alignment" slides it along; below 0 and above 1 the part runs off the start or the end and
// shortens.
#pragma once

#include <array>

#include "orvane/vector.h"

namespace LineAtom {

inline constexpr int kMaxPolylinePoints = 5;
using PolylinePoints = std::array<Orvane::Vector2<double>, kMaxPolylinePoints>;

// The drawn part of the first n points (at most five) into out and count (never above n);
// false when nothing is left to draw. A start exactly on a vertex starts on the segment
// ending there; a zero-length segment keeps its zero direction.
bool trimPolyline(const PolylinePoints& points, int n, double length, double alignment, PolylinePoints& out,
                  int& count);

}  // namespace LineAtom
