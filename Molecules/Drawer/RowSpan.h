// The columns of one row that a shape can cover, so that a band walk skips the empty ends of its rows. Only ever
// conservative: every narrowing keeps a pixel of margin, and none is made where rounding could move a boundary by
// that much (far-off coordinates, shallow slopes); the per-pixel formulas still decide every pixel inside, so the
// picture is the same as from a walk over the whole row.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Drawer {

class RowSpan {
public:
    // Coordinates beyond this (in pixels) make rounding too coarse for the margin: no narrowing.
    static constexpr double kMaxCoordinate = 1e6;

    RowSpan(int left, int right) : left(left), right(right) {}

    // Whether geometry of these coordinates and sizes may narrow spans (NaN may not).
    static bool fits(std::initializer_list<double> values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::fabs(v) <= kMaxCoordinate; });
    }

    // Every covered pixel x has offset + slope x > bound. Shallow slopes move the boundary too far per rounding
    // step of the offset and are not used.
    void require(double offset, double slope, double bound) {
        constexpr double kMinSlope = 1e-3;
        if (!(std::fabs(slope) >= kMinSlope) || !(std::fabs(offset) <= kMaxCoordinate)) return;
        const double edge = (bound - offset) / slope;
        if (!std::isfinite(edge)) return;
        if (slope > 0.0) {
            left = static_cast<int>(std::clamp(std::floor(edge) - 1.0, double(left), double(right)));
        } else {
            right = static_cast<int>(std::clamp(std::ceil(edge) + 2.0, double(left), double(right)));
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
    void requireWithin(double offset, double slope, double limit) {
        require(offset, slope, -limit);
        require(-offset, -slope, -limit);
    }

    int left;
    int right;  // exclusive
};

}  // namespace Drawer
