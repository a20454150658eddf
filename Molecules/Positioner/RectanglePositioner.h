// Places copies along the outline of a rounded rectangle centred on the origin (y
// grows downwards), by their fraction of the way round. The outline starts in the
// middle of the top-left corner arc and runs clockwise on screen: top, right,
// bottom, left; fractions wrap (1 is 0 again). The corner arcs are walked by arc
// length.
#pragma once

#include "Positioner/OutlinePosition.h"

namespace Common {

class RectanglePositioner {
public:
    // The corner radius is held to 0 .. half the shorter side.
    RectanglePositioner(double width, double height, double cornerRadius, double offset);

    // The angle is the direction of travel (0 along the top towards +x). A rectangle
    // without perimeter, or a fraction that is not finite, gives the start point.
    OutlinePosition operator()(double parameter) const;

private:
    // u is the distance along the run, whose ends are half corner arcs.
    OutlinePosition topRun(double u) const;
    OutlinePosition rightRun(double u) const;
    OutlinePosition bottomRun(double u) const;
    OutlinePosition leftRun(double u) const;
    // The arc angle, from pi/4 down to 0 over the first half arc of a run.
    double enteringAngle(double u) const;
    // The arc angle, from 0 up to pi/4 over the last half arc of a run of that length.
    double leavingAngle(double u, double runLength) const;
    bool onEnteringArc(double u) const { return u < q_; }
    bool onLeavingArc(double u, double runLength) const { return q_ > 0 && u > runLength - q_; }

    double w_;
    double h_;
    double r_;
    double offset_;
    double q_;  // half a corner arc: pi r / 4
    double A_;  // top and bottom runs
    double B_;  // left and right runs
    double P_;  // perimeter
};

}  // namespace Common
