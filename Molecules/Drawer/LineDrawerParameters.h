// The block every line drawer reads: polylines of up to five points, line circles and line polygons, plain or
// faded. The Line atom owns one and fills the fields its shape needs; the drawers write the colour alphas and, for
// a line polygon, the outline into it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Drawer/Drawer.h"

namespace Drawer {

struct LineDrawerParameters {
    // One vertex with the segment that leaves it.
    struct Point {
        Vector position;
        Vector direction;  // unit, toward the next point
        Vector normal;     // (-direction.y, direction.x)
        double length = 0.0;
    };

    static constexpr std::int32_t kMaxPoints = 5;

    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    std::int32_t pointCount = 0;            // valid entries of points; clamped to 0..5
    std::array<Vector, kMaxPoints> points;  // polyline vertices, output pixels
    Vector center;                          // of a line circle or line polygon
    double radius = 0.0;                    // of a line circle, circumradius of a line polygon
    double startAngle = 0.0;                // radians clockwise from straight up: where the outline begins
    std::int32_t sides = 3;                 // line polygons; below 3 nothing is drawn
    double innerThickness = 0.0;            // faded lines only: solid fraction of the half width
    double power = 1.0;                     // faded lines only
    bool invert = false;                    // faded lines only
    double length = 1.0;                    // drawn fraction of a circle's or polygon's outline
    double alignment = 0.0;                 // where the drawn part sits along it, -1..2
    double width = 0.0;                     // line thickness
    std::int32_t drawMode = 1;              // 1 body, 2 stroke band around it, 3 both
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;  // outside the body
    double opacity = 1.0;      // written into both colour alphas by the drawers
    Common::WipeParameters wipe;
    double rotation = 0.0;  // radians, turns the wipe box
    bool flipX = false;
    bool flipY = false;
    // A line polygon's outline, written by generatePolygonPoints: sides + 1 vertices (the last on the first),
    // the length from each to the next (the last 0), and the visible stretch as points.
    std::vector<Vector> polygonVertices;
    std::vector<double> segmentLengths;
    std::vector<Point> visiblePolyline;
};

// Gives each of the first count - 1 points the segment to the next; one shorter than 1e-6 points along x.
void linkPoints(LineDrawerParameters::Point* points, int count);

// The distance from (x, y) to the polyline through the points: to each point (round joins and ends) and, within a
// segment's span, to its line. The largest double without points.
double polylineDistance(const LineDrawerParameters::Point* points, int count, double x, double y);

// One point of polylineDistance, in pixel work (RowSlabs.h).
inline constexpr std::int64_t kPolylinePointWork = 4;

// The pixel work of a leaf whose base pixel costs `basePixelWork` and whose samples (`samples` a pixel) each measure
// the distance to a polyline of `count` points: a line polygon has up to 10,001.
inline std::int64_t polylinePixelWork(std::int64_t basePixelWork, std::int64_t samples, int count) {
    return basePixelWork + samples * kPolylinePointWork * count;
}

}  // namespace Drawer
