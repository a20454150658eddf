/*
 * Computes the stroke's outer triangle by scaling about the incentre, and turns both triangles
 * counter-clockwise, giving the edge directions the drawers use.
 */
#include "Drawer/TriangleOutline.h"

#include <cmath>
#include <utility>

namespace Drawer {

namespace {

// Below this area (in square units of the corners' frame) a triangle is not drawn.
constexpr double kMinArea = 1e-6;

double distance(const Vector& a, const Vector& b) {
    const Vector d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

Vector directionOf(const Vector& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y);
    // A vector of (almost) no length comes back unscaled rather than divided by near zero.
    return length > Orvane::kNormalizeEpsilon ? v / length : v;
}

}  // namespace

std::optional<TriangleCorners> grownTriangle(const TriangleCorners& c, double strokeWidth) {
    const double a = distance(c[1], c[2]);
    const double b = distance(c[0], c[2]);
    const double e = distance(c[0], c[1]);
    // h is the semiperimeter, which gives Heron's area and then the inradius as area / h.
    const double h = (a + b + e) * 0.5;
    const double area = std::sqrt(h * (h - a) * (h - b) * (h - e));
    if (!(area >= kMinArea) || !std::isfinite(area)) return std::nullopt;
    const double inradius = area / h;
    // For sides 3, 4 and 5: h = 6, area = 6 and the inradius is 1, so a stroke of 2 gives k = 3,
    // and each edge moves from 1 to 3 away from the incentre.
    const double k = (strokeWidth + inradius) / inradius;
    // Each corner is weighted by the length of the side opposite it.
    const Vector incentre = (a * c[0] + b * c[1] + e * c[2]) / (a + b + e);
    TriangleCorners grown;
    for (std::size_t i = 0; i < c.size(); ++i) grown[i] = incentre + k * (c[i] - incentre);
    return grown;
}

std::array<Vector, 3> orientCounterClockwise(TriangleCorners& corners, TriangleCorners& grown) {
    // A positive cross product is clockwise on screen, where y points down, so the two triangles
    // swap together.
    if (cross(corners[1] - corners[0], corners[2] - corners[0]) > 0.0) {
        std::swap(corners[1], corners[2]);
        std::swap(grown[1], grown[2]);
    }
    std::array<Vector, 3> directions;
    for (std::size_t j = 0; j < corners.size(); ++j) {
        directions[j] = directionOf(corners[(j + 1) % corners.size()] - corners[j]);
    }
    return directions;
}

}  // namespace Drawer
