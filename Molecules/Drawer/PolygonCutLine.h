// Where a cut line of a polygon's sector, a ray from the centre, crosses the outline, the hole's outline and their
// stroke lines: what the stroke leaves need to close the cut with a stroke band.
#pragma once

#include "Drawer/Drawer.h"

namespace Drawer {

struct PolygonCutLine {
    Vector direction;
    Vector normal;  // 90 degrees clockwise from the direction
    double outerDistance;
    double holeDistance;  // 0 without a hole
    double outerStrokeDistance;
    double holeStrokeDistance;  // 0 where the hole's stroke band would reach the centre
    double slope;               // how far a stroke line's crossing moves along the cut line per pixel away from it
};

// What of the shape the crossings depend on, in the shape's own units.
struct PolygonOutline {
    double radius;
    double holeRadius;
    double strokeWidth;
    double starDepth;
    double halfSectorAngle;  // pi / vertex count
    double startAngle;       // radians clockwise from straight up: vertex 0
};

// The cut line at `beta` radians clockwise from vertex 0. A full star cut exactly through a vertex, whose edges
// run along the line and never cross it, takes the vertex's own distances.
PolygonCutLine polygonCutLine(const PolygonOutline& shape, double beta);

}  // namespace Drawer
