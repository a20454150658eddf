// The circle or arc a line circle traces: the window that `length` and `alignment` cut from the turn starting at
// `startAngle`, and each pixel's distance to it (round caps at the ends of an arc).
#pragma once

#include "Drawer/LineDrawerParameters.h"

namespace Drawer {

class LineArc {
public:
    // `reach`: how far beyond the circle a drawn pixel can lie; `halfWidth` picks the angle function.
    LineArc(PF_InData* in_data, const LineDrawerParameters& params, double reach, double halfWidth);

    // False for a window of no length cut off beyond the turn's ends, or geometry that is not finite.
    bool drawable() const { return drawable_; }

    // The distance from the pixel at offset (dx, dy) from the centre to the arc, the largest double where the
    // ring's squared limits already rule the pixel out. A pixel exactly at the end angle takes the cap distance.
    double distance(double dx, double dy) const;

private:
    double radius;
    double innerLimitSquared = -1.0;  // pixels nearer the centre than this are not reached (-1: none)
    double outerLimitSquared;         // nor pixels farther than this
    Vector startPoint;                // the arc's ends, relative to the centre
    Vector endPoint;
    double sweep = 0.0;  // radians
    double arcStart;     // radians clockwise from straight up
    Atan2Func atan2Func;
    bool drawable_ = false;
};

}  // namespace Drawer
