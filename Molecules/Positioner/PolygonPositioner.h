// Places copies along the outline of a regular polygon centred on the origin, by
// their fraction of the way round. Vertex k lies at angle k 2pi / n on the circle of
// the radius, so vertex 0 is on the +x axis; fractions wrap (1 is 0 again).
#pragma once

#include "Positioner/OutlinePosition.h"
#include "pf_effect.h"

namespace Common {

class PolygonPositioner {
public:
    PolygonPositioner(PF_InData* in_data, int sides, double radius, double offset);

    // The angle is the outward normal of the point's edge. Fewer than one side, or a
    // fraction that is not finite, gives the start point: vertex 0.
    OutlinePosition operator()(double parameter) const;

private:
    OutlinePosition startPoint() const;
    double floor(double v) const;

    PF_InData* in_data_;  // for the host's ANSI floor
    int sides_;
    double radius_;
    double offset_;
    double step_;      // 2pi / n; 0 without sides
    double halfStep_;  // pi / n; 0 without sides
};

}  // namespace Common
