/*
 * Measures a cubic Bezier segment by arc length and maps a length back to a point. The constructor
 * builds a table of cumulative lengths over equal parameter intervals, each interval found by
 * Gauss-Legendre quadrature of the derivative's magnitude. at() finds the interval in that table
 * with a binary search, then bisects the parameter inside it, reusing lengthBetween for the
 * partial length. evaluate gives position and derivative from the same Bernstein weights, so speed
 * and the returned points agree.
 */
#include "sim/bezier_length.h"

#include <algorithm>
#include <cmath>

namespace Sim {

namespace {

constexpr int kMinIntervals = 16;
constexpr int kMaxIntervals = 1000;
constexpr int kBisections = 48;

// 5-point Gauss-Legendre on [-1, 1].
constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                0.2369268850561891};

}  // namespace

SegmentMeasure::SegmentMeasure(const std::array<A_FloatPoint, 4>& controls, A_long frequency) : p_(controls) {
    // A frequency of 5 gives 16 intervals and 5000 gives 1000. The table then holds intervals + 1
    // entries, starting at 0.
    const int intervals = std::clamp<A_long>(frequency, kMinIntervals, kMaxIntervals);
    cumulative_.reserve(static_cast<std::size_t>(intervals) + 1);
    cumulative_.push_back(0.0);
    for (int i = 0; i < intervals; ++i) {
        cumulative_.push_back(cumulative_.back() + lengthBetween(double(i) / intervals, double(i + 1) / intervals));
    }
}

SegmentPoint SegmentMeasure::evaluate(double t) const {
    const double u = 1.0 - t;
    // Position uses the cubic Bernstein weights; the derivative applies the quadratic weights to
    // the differences of neighbouring control points.
    const double b0 = u * u * u, b1 = 3.0 * u * u * t, b2 = 3.0 * u * t * t, b3 = t * t * t;
    const double d0 = 3.0 * u * u, d1 = 6.0 * u * t, d2 = 3.0 * t * t;
    return {b0 * p_[0].x + b1 * p_[1].x + b2 * p_[2].x + b3 * p_[3].x,
            b0 * p_[0].y + b1 * p_[1].y + b2 * p_[2].y + b3 * p_[3].y,
            d0 * (p_[1].x - p_[0].x) + d1 * (p_[2].x - p_[1].x) + d2 * (p_[3].x - p_[2].x),
            d0 * (p_[1].y - p_[0].y) + d1 * (p_[2].y - p_[1].y) + d2 * (p_[3].y - p_[2].y)};
}

double SegmentMeasure::speed(double t) const {
    const SegmentPoint p = evaluate(t);
    return std::hypot(p.dx, p.dy);
}

double SegmentMeasure::lengthBetween(double t0, double t1) const {
    // Maps the nodes on [-1, 1] onto [t0, t1]. For example, t0 0 and t1 0.5 give mid 0.25 and half
    // 0.25, and the final multiply by half is the change-of-interval factor.
    const double half = 0.5 * (t1 - t0), mid = 0.5 * (t0 + t1);
    double sum = 0.0;
    for (int k = 0; k < 5; ++k) sum += kWeights[k] * speed(mid + half * kNodes[k]);
    return sum * half;
}

SegmentPoint SegmentMeasure::at(double s) const {
    const double total = length();
    // The negated comparison also sends NaN to the start point.
    if (!(s > 0.0)) return evaluate(0.0);
    if (s >= total) return evaluate(1.0);
    const auto intervals = static_cast<int>(cumulative_.size()) - 1;
    const auto above = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
    // upper_bound returns the first entry above s, so k is the interval whose starting length is
    // at or below s; min keeps k within the last interval. Example: 16 intervals of length 1 and s
    // 2.5 hit entry 3, so k is 2, start is 2/16 and rest is 0.5.
    const int k = std::min(static_cast<int>(above - cumulative_.begin()) - 1, intervals - 1);
    const double start = double(k) / intervals;
    const double rest = s - cumulative_[static_cast<std::size_t>(k)];
    double lo = start, hi = double(k + 1) / intervals;
    // 48 halvings shrink the bracket by 2^48, to about 3.6e-15 of the interval width.
    for (int i = 0; i < kBisections; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (lengthBetween(start, mid) < rest) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return evaluate(0.5 * (lo + hi));
}

}  // namespace Sim
