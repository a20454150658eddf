/*
 * Finds where a shape given by its corners lands. cornerArea bounds the corners in output
 * coordinates and turns the grown box into pixels. cornerWipeBox bounds them in a turned frame and
 * hands the grown box to placeWipeBox. Both take their extremes from one min/max pass over the
 * projected corners.
 */
#include "Drawer/CornerExtent.h"

#include <algorithm>
#include <cmath>

namespace Drawer {

namespace {

struct CornerBounds {
    double minX, minY, maxX, maxY;
};

// Over at least one point; a NaN coordinate would be dropped by min and max, so callers check finiteness first.
template <typename Project>
CornerBounds boundsOf(const Vector* points, std::size_t count, Project project) {
    // points[0] is read before the loop, so count must be at least one.
    const Vector first = project(points[0]);
    CornerBounds b{first.x, first.y, first.x, first.y};
    for (std::size_t i = 1; i < count; ++i) {
        const Vector p = project(points[i]);
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

bool allFinite(const Vector* points, std::size_t count) {
    return std::all_of(points, points + count,
                       [](const Vector& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

}  // namespace

Orvane::Rect<int> cornerArea(const Vector* corners, std::size_t count, double growth, const PF_LayerDef* output) {
    // An empty list or any non-finite corner returns the default, empty rectangle before any bound
    // is taken.
    if (count == 0 || !allFinite(corners, count)) return {};
    const CornerBounds b = boundsOf(corners, count, [](const Vector& p) { return p; });
    return pixelArea(b.minX - growth, b.minY - growth, b.maxX + growth, b.maxY + growth, output);
}

WipeBox cornerWipeBox(const Vector* corners, std::size_t count, double rotation, double growth, double margin,
                      bool flipX, bool flipY) {
    // The projection turns each point by minus rotation: (co x + si y, co y - si x). For example,
    // at rotation pi/2 the point (1, 0) maps to (0, -1).
    const double co = std::cos(rotation);
    const double si = std::sin(rotation);
    const CornerBounds b = boundsOf(corners, count, [&](const Vector& p) {
        return Vector(co * p.x + si * p.y, co * p.y - si * p.x);
    });
    // Growth and then margin are added on every side in the turned frame. For example, x bounds
    // [2, 6] with growth 1 and margin 0.5 give s0 = 0.5 and s1 = 7.5.
    const double s0 = b.minX - growth - margin;
    const double s1 = b.maxX + growth + margin;
    const double t0 = b.minY - growth - margin;
    const double t1 = b.maxY + growth + margin;
    // The corners are listed top left, top right, bottom right, bottom left in the turned frame,
    // with a zero offset vector.
    return placeWipeBox({Vector(s0, t0), Vector(s1, t0), Vector(s1, t1), Vector(s0, t1)}, rotation, Vector(),
                        flipX, flipY);
}

}  // namespace Drawer
