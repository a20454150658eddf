// The geometry of a cross that the flat and the perspective cross drawers share: the bars' half sizes and axes,
// where a point lies in the cross's frame, and the square box that holds both bars, their ends and the stroke.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "Drawer/Drawer.h"

namespace Drawer {

class CrossShape {
public:
    static constexpr std::int32_t kButtCaps = 1;
    static constexpr std::int32_t kRoundCaps = 2;

    template <typename P>
    explicit CrossShape(const P& params)
        : halfLength(params.length * 0.5),
          halfThickness(std::min(halfLength, params.thickness * 0.5)),
          strokeWidth(params.strokeWidth),
          axisU(std::cos(params.angle), std::sin(params.angle)),
          axisV(-std::sin(params.angle), std::cos(params.angle)) {}

    // A point in the cross's frame: the distance along the nearer bar's axis (major) and across it (minor).
    struct Local {
        double major, minor;
    };
    Local localAt(double dx, double dy) const {
        const double du = std::fabs(axisU.x * dx + axisU.y * dy);
        const double dv = std::fabs(axisV.x * dx + axisV.y * dy);
        return {std::max(du, dv), std::min(du, dv)};
    }

    // The distance of a round end's point from the centre of the nearer bar's end.
    double endDistance(const Local& p) const {
        const double beyond = std::max(p.major - halfLength, 0.0);
        return std::sqrt(p.minor * p.minor + beyond * beyond);
    }

    // The stroke band at a point: everything within the stroke width of either bar's side, so the concave
    // corners come out square.
    template <bool roundCaps>
    double strokeBand(const Local& p) const {
        const double L = halfLength;
        const double N = halfThickness;
        const double w = strokeWidth;
        if constexpr (roundCaps) {
            const double d = p.major < L ? p.minor : endDistance(p);
            return ramp(N + w - d) * ramp(d - N);
        }
        if (p.major < L - 0.5) return ramp(N + w - p.minor) * ramp(p.minor - N);
        const double c = ramp(L + w - p.major) * ramp(N + w - p.minor);
        return p.minor < N ? c * ramp(p.major - L) : c;
    }

    // The half side of the square holding the block's cross: the bars, their ends unless butt, and the stroke
    // unless only filled (drawMode 1).
    template <typename P>
    static double boxReach(const P& params) {
        const double L = params.length * 0.5;
        double t = L;
        if (params.capStyle != kButtCaps) t += std::min(L, params.thickness * 0.5);
        if (params.drawMode != 1) t += params.strokeWidth;
        return t;
    }

    // The square's corners about `centre`, along the block's axes: -U-V, +U-V, +U+V, -U+V.
    template <typename P>
    static std::array<Vector, 4> box(const P& params, Vector centre) {
        const double t = boxReach(params);
        const Vector u = t * Vector(std::cos(params.angle), std::sin(params.angle));
        const Vector v = t * Vector(-std::sin(params.angle), std::cos(params.angle));
        return {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
    }

    // Calls body(roundCaps) with the cap style as a compile-time choice.
    template <typename Body>
    static void withCaps(std::int32_t capStyle, Body&& body) {
        if (capStyle == kRoundCaps) {
            body(std::true_type{});
        } else {
            body(std::false_type{});
        }
    }

    double halfLength;     // L
    double halfThickness;  // N, at most L
    double strokeWidth;    // S
    Vector axisU;          // the first bar
    Vector axisV;          // the second bar
};

}  // namespace Drawer
