#include "Drawer/PolygonCutLine.h"

#include <cmath>
#include <optional>

namespace Drawer {

namespace {

// Below this star depth the outline is a regular polygon, whose crossings have a closed form.
constexpr double kRegular = 1e-6;

void crossRegular(const PolygonOutline& shape, PolygonCutLine& line, double u) {
    const double h = shape.halfSectorAngle;
    const double t = u - h;  // from the middle of the side the line crosses
    const double F = 1.0 / (std::cos(t) * (1.0 / std::cos(h)));
    const double strokeReach = shape.strokeWidth / std::cos(h);
    line.outerDistance = shape.radius * F;
    line.outerStrokeDistance = (shape.radius + strokeReach) * F;
    line.holeDistance = shape.holeRadius > 0.0 ? shape.holeRadius * F : 0.0;
    line.holeStrokeDistance = shape.holeRadius > strokeReach ? (shape.holeRadius - strokeReach) * F : 0.0;
    line.slope = -std::tan(t);
}

// In a frame whose x axis points to the middle of the crossed side and whose y axis toward its vertex.
void crossStar(const PolygonOutline& shape, PolygonCutLine& line, double u) {
    const double s = shape.starDepth;
    const double h = shape.halfSectorAngle;
    const double c = std::cos(h);
    const double sn = std::sin(h);
    const double tilt = std::atan(s * c / sn);  // of the star's edge against the side
    const double e = shape.strokeWidth / std::cos(tilt);
    const double sign = u < h ? 1.0 : -1.0;
    const double t = std::fabs(u - h);
    const Vector origin(0.0, 0.0);
    const Vector along(1.0, std::tan(t));
    const auto distanceTo = [&](Vector from, Vector to) {
        const std::optional<Vector> p = getIntersection(origin, along, from, to);
        return p ? std::sqrt(p->x * p->x + p->y * p->y) : 0.0;
    };
    const Vector shift(e, 0.0);
    const Vector m((1.0 - s) * shape.radius * c, 0.0);
    const Vector v(shape.radius * c, shape.radius * sn);
    const Vector mh((1.0 - s) * shape.holeRadius * c, 0.0);
    const Vector vh(shape.holeRadius * c, shape.holeRadius * sn);
    const bool holeStroked = e < (1.0 - s) * shape.holeRadius * c;
    if (!getIntersection(origin, along, m, v)) {
        // A full star cut through a vertex: the cut line runs along the edges to the vertex, so the vertex's own
        // distances stand in, and the stroke lines end the cap where the stroke ends.
        line.outerDistance = shape.radius;
        line.outerStrokeDistance = shape.radius + shape.strokeWidth;
        line.holeDistance = shape.holeRadius > 0.0 ? shape.holeRadius : 0.0;
        line.holeStrokeDistance = holeStroked ? shape.holeRadius - shape.strokeWidth : 0.0;
        line.slope = 0.0;
        return;
    }
    line.outerDistance = distanceTo(m, v);
    line.outerStrokeDistance = distanceTo(m + shift, v + shift);
    line.holeDistance = shape.holeRadius > 0.0 ? distanceTo(mh, vh) : 0.0;
    line.holeStrokeDistance = holeStroked ? distanceTo(mh - shift, vh - shift) : 0.0;
    line.slope = sign * std::tan(t + tilt);
}

}  // namespace

PolygonCutLine polygonCutLine(const PolygonOutline& shape, double beta) {
    const double phi = shape.startAngle + beta;
    PolygonCutLine line{};
    line.direction = Vector(std::sin(phi), -std::cos(phi));
    line.normal = Vector(std::cos(phi), std::sin(phi));
    const double u = std::fmod(std::fabs(beta), 2.0 * shape.halfSectorAngle);  // past the last vertex
    if (shape.starDepth < kRegular) {
        crossRegular(shape, line, u);
    } else {
        crossStar(shape, line, u);
    }
    return line;
}

}  // namespace Drawer
