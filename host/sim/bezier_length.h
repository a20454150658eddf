// Arc length of one cubic Bezier segment, measured numerically: the parameter range
// is split into max(16, min(frequency, 1000)) equal intervals and each is integrated
// with 5-point Gauss-Legendre quadrature of |B'(t)|. That is exact (to rounding) for
// straight segments and within a relative 1e-9 for ordinary curves. A point at a
// length is found by bisection on the parameter to 1e-14 of the interval.
#pragma once

#include <array>
#include <vector>

#include "host_api.h"

namespace Sim {

struct SegmentPoint {
    double x, y;    // position
    double dx, dy;  // first derivative dB/dt
};

class SegmentMeasure {
public:
    SegmentMeasure(const std::array<A_FloatPoint, 4>& controls, A_long frequency);

    double length() const { return cumulative_.back(); }
    // The point at arc length s from the start, s clamped to [0, length()] (NaN: 0).
    SegmentPoint at(double s) const;

private:
    double speed(double t) const;
    double lengthBetween(double t0, double t1) const;
    SegmentPoint evaluate(double t) const;

    std::array<A_FloatPoint, 4> p_;
    std::vector<double> cumulative_;  // entry i: length up to parameter i / intervals
};

}  // namespace Sim
