// A circle or an arc of it with round ends, as a line drawer sees it: the distance from a point to the arc, with
// the squared limits that rule points out before the angle is taken. Shared by the flat and the perspective line
// circle drawers; points are offsets from the centre.
#pragma once

#include "Drawer/LineDrawerParameters.h"

namespace Drawer {

class LineArc {
public:
    // The arc of the block's `radius`, `startAngle`, `length` and `alignment`, for a line reaching `extent`
    // beyond it. `drawable` is false for an empty window or geometry that cannot be drawn.
    LineArc(PF_InData* in_data, const LineDrawerParameters& params, double halfWidth, double extent);

    // The distance from the point at offset (dx, dy) from the centre to the arc, the largest double where the
    // ring's squared limits already rule the point out.
    double distance(double dx, double dy) const;

    bool drawable;

private:
    double radius;
    double innerLimitSquared;  // points nearer the centre than this are not reached (-1: none)
    double outerLimitSquared;  // nor points farther than this
    Vector startPoint;         // the arc's ends, relative to the centre
    Vector endPoint;
    double sweep;     // radians
    double arcStart;  // radians clockwise from straight up
    Atan2Func atan2Func;
};

}  // namespace Drawer
