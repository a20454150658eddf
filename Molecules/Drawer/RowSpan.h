// The columns of one row that a shape can cover, so that a band walk skips the empty ends of its rows. Only ever
// conservative: every narrowing keeps a pixel of margin, and none is made where rounding could move a boundary by
// that much (far-off coordinates, shallow slopes); the per-pixel formulas still decide every pixel inside, so the
// picture is the same as from a walk over the whole row.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Drawer {

// floor(x) and ceil(x) within [low, high] (NaN: low), by integer conversion: the library calls cost more than a
// row's narrowing without SSE4.1.
inline int floorWithin(double x, int low, int high) {
    if (!(x > low)) return low;
    if (x >= high) return high;
    const int t = static_cast<int>(x);
    return t - (t > x);
}

inline int ceilWithin(double x, int low, int high) {
    if (!(x > low)) return low;
    if (x >= high) return high;
    const int t = static_cast<int>(x);
    return t + (t < x);
}

// The slope of an edge term offset + slope x along a row, with its reciprocal taken once per shape, so that
// where a row's term crosses a bound costs a multiplication (which rounds it by far less than the spans' pixel of
// margin). Shallow slopes move that point too far per rounding step of the offset: their inverse is 0.
struct EdgeSlope {
    static constexpr double kMinSlope = 1e-3;

    explicit EdgeSlope(double slope = 0.0)
        : value(slope), inverse(std::fabs(slope) >= kMinSlope ? 1.0 / slope : 0.0) {}

    EdgeSlope operator-() const { return EdgeSlope(-value, -inverse); }

    double value;
    double inverse;

private:
    EdgeSlope(double value, double inverse) : value(value), inverse(inverse) {}
};

class RowSpan {
public:
    // Coordinates beyond this (in pixels) make rounding too coarse for the margin: no narrowing.
    static constexpr double kMaxCoordinate = 1e6;

    RowSpan(int left, int right) : left(left), right(right) {}

    // Whether geometry of these coordinates and sizes may narrow spans (NaN may not).
    static bool fits(std::initializer_list<double> values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::fabs(v) <= kMaxCoordinate; });
    }

    // Every covered pixel x has offset + slope x > bound; a shallow slope bounds nothing.
    void require(double offset, const EdgeSlope& slope, double bound) {
        if (slope.inverse == 0.0 || !(std::fabs(offset) <= kMaxCoordinate)) return;
        const double edge = (bound - offset) * slope.inverse;
        if (!std::isfinite(edge)) return;
        if (slope.value > 0.0) {
            left = floorWithin(edge - 1.0, left, right);
        } else {
            right = ceilWithin(edge + 2.0, left, right);
        }
    }
    // Every covered pixel x lies in [low, high], bounds that already carry their margin.
    void keep(double low, double high) {
        if (!std::isfinite(low) || !std::isfinite(high)) return;
        const int newLeft = static_cast<int>(std::clamp(std::floor(low), double(left), double(right)));
        right = static_cast<int>(std::clamp(std::ceil(high) + 1.0, double(newLeft), double(right)));
        left = newLeft;
    }
    // Every covered pixel x has |offset + slope x| < limit.
    void requireWithin(double offset, const EdgeSlope& slope, double limit) {
        require(offset, slope, -limit);
        require(-offset, -slope, -limit);
    }

    int left;
    int right;  // exclusive
};

}  // namespace Drawer
