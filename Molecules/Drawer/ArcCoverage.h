// Coverage of an arc's strokes at one point, shared by the flat and the texture arc leaves so that both draw the
// same picture. Coverages come without the leaf's base alpha.
#pragma once

#include <algorithm>

#include "Drawer/CircleArc.h"
#include "Drawer/CircleDrawer.h"

namespace Drawer {

// The angular coverage: 1 inside the arc, ramping to 0 over one pixel inside the straight edges.
inline double angularCoverage(const CircleArc::Position& position) {
    return position.e < 0.0 ? 0.0 : std::min(1.0, position.e);
}

// The band outside a straight edge. Within the ring's body it is cut at the edge line; elsewhere only its outer
// side is limited.
inline double edgeBand(const RingGeometry& ring, const CircleArc::Position& position,
                       const CircleArc::EdgeFrame& edge) {
    const bool inBody = edge.t > ring.holeOuter && edge.t < ring.r - 0.5;
    const bool cut = inBody || (position.side2 && edge.t > ring.holeOuter && edge.t < ring.w);
    return cut ? ramp(ring.w - edge.n) * ramp(edge.n) : ramp(ring.w - edge.n);
}

// Inside the arc (q = 1) the Stroke leaf's circular bands; beyond a straight edge (q = 0) a band of the stroke
// width outside that edge, from the inner stroke radius to the outer one; mixed by q across the angular ramp.
inline double arcStrokeCoverage(const RingGeometry& ring, const CircleArc& arc, double dx, double dy, double d) {
    const CircleArc::Position position = arc.at(dx, dy, d);
    const double q = angularCoverage(position);
    double E = 0.0;
    if (1.0 - q > 0.0) {
        const CircleArc::EdgeFrame edge = arc.edgeFrame(position, dx, dy);
        E = (1.0 - q) * ramp(ring.outerStroke - d) * ramp(edge.t - ring.innerStroke) * edgeBand(ring, position, edge);
    }
    return q * ring.strokeBands(d) + E;
}

struct FillStrokeCoverage {
    double fill;
    double stroke;
};

// The arc's fill over its circular stroke, plus one-sided bands outside the straight edges (the fill covers their
// inner side). Both include the ring's caps.
inline FillStrokeCoverage arcFillStrokeCoverage(const RingGeometry& ring, const CircleArc& arc, double dx, double dy,
                                                double d) {
    const CircleArc::Position position = arc.at(dx, dy, d);
    const double q = angularCoverage(position);
    const double F = ring.fillCap * q * ramp(ring.r - d) * ramp(d - ring.h);
    double edge = 0.0;
    if (1.0 - q > 0.0) {
        const CircleArc::EdgeFrame frame = arc.edgeFrame(position, dx, dy);
        edge = (1.0 - q) * ramp(ring.outerStroke - d) * ramp(frame.t - ring.innerStroke) * ramp(ring.w - frame.n);
    }
    const double S =
        ring.strokeCap * std::clamp(q * ramp(ring.outerStroke - d) * ramp(d - ring.innerStroke) + edge, 0.0, 1.0);
    return {F, S};
}

}  // namespace Drawer
