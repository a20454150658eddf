/*
 * linkPoints stores on each vertex the unit direction, the normal and the length of the segment to
 * the next vertex. polylineDistance then takes the smallest of the distances to every vertex and,
 * where a point projects inside a segment, the distance to that segment's line.
 */
#include "Drawer/LineDrawerParameters.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Drawer {

void linkPoints(LineDrawerParameters::Point* points, int count) {
    for (int i = 0; i + 1 < count; ++i) {
        LineDrawerParameters::Point& p = points[i];
        const Vector d = points[i + 1].position - p.position;
        const double length = std::sqrt(d.x * d.x + d.y * d.y);
        p.length = length;
        // A segment this short gets a fixed frame, which avoids dividing by almost nothing. Its
        // tiny length still bounds the span test in polylineDistance.
        if (length < 1e-6) {
            p.direction = Vector(1.0, 0.0);
            p.normal = Vector(0.0, 1.0);
        } else {
            p.direction = Vector(d.x / length, d.y / length);
            p.normal = Vector(-d.y / length, d.x / length);
        }
    }
}

double polylineDistance(const LineDrawerParameters::Point* points, int count, double x, double y) {
    double D = std::numeric_limits<double>::max();
    for (int j = 0; j < count; ++j) {
        const LineDrawerParameters::Point& p = points[j];
        const double qx = x - p.position.x;
        const double qy = y - p.position.y;
        D = std::min(D, std::sqrt(qx * qx + qy * qy));
        if (j + 1 < count) {
            // For a segment from (0,0) to (10,0) and the pixel (4,3), t is 4. That lies in 0..10,
            // so D also takes |3| along the normal. Pixels beyond the span rely on the vertex
            // distances instead.
            const double t = qx * p.direction.x + qy * p.direction.y;
            if (t >= 0.0 && t < p.length) D = std::min(D, std::fabs(qx * p.normal.x + qy * p.normal.y));
        }
    }
    return D;
}

}  // namespace Drawer
