// One cubic Bezier curve, answered by normalised arc length: u in [0, 1] is the
// fraction u of the curve's length from its start. Arc length is approximated by
// a polyline through 100 curve points.
#pragma once

#include <vector>

#include "orvane/path_point.h"
#include "orvane/vector.h"

namespace Common {

class Curve {
public:
    static constexpr int kTableSize = 100;

    explicit Curve(const Orvane::Vector2<double> (&points)[4]);
    Curve(const Orvane::Vector2<double>& p0, const Orvane::Vector2<double>& p1, const Orvane::Vector2<double>& p2,
          const Orvane::Vector2<double>& p3);

    // Rebuilds the length table after the control points were changed.
    void init();

    // The curve point at parameter t (not clamped).
    Orvane::Vector2<double> calculatePoint(double t) const;
    // The parameter at normalised arc length u; u outside [0, 1] (or NaN) is clamped.
    double getT(double u) const;
    double getLength() const { return lengthTable.back(); }
    int getPoint(double u, Orvane::Vector2<double>* point) const;
    // The point and the unit direction at u; (0, 0) where the curve does not move.
    int getPathPoint(double u, Orvane::PathPoint* point) const;

    Orvane::Vector2<double> p0, p1, p2, p3;

private:
    // Entry i: length of the polyline through the curve points at 0, 1/99, ..., i/99.
    std::vector<double> lengthTable;
};

}  // namespace Common
