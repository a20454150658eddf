// The answers of the path sources (masks, text outlines, curves).
#pragma once

namespace Orvane {

// A point on a path and the path's direction there: masks and text outlines give
// the host's first derivative (not normalised), curves a unit vector.
struct PathPoint {
    double x;
    double y;
    double dx;
    double dy;
};

// A mask vertex with its tangents, as the host's path vertex gives them.
struct PathVertex {
    double x;
    double y;
    double inTangentX;
    double inTangentY;
    double outTangentX;
    double outTangentY;
};

}  // namespace Orvane
