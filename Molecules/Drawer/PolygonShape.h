// The geometry of a regular polygon or star that the flat and the perspective polygon drawers share: the outline
// and hole edge tables around the centre, the radial cut-off, the ring and stroke factors, and where a point lies
// against them. Points are offsets from the centre, in the drawer's pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Drawer/Drawer.h"

namespace Drawer {

struct PolygonDrawerParameters;

class PolygonShape {
public:
    // One straight piece of an outline, relative to the centre.
    struct Edge {
        Vector start;
        Vector direction;  // unit
    };

    // Where a point lies: its offset and distance from the centre, the radial cut-off factor, its angle from
    // vertex 0 (clockwise, 0..2 pi) and the edge whose angular sector holds it.
    struct Frame {
        double dx, dy, d;
        double q;
        double angle;
        int edge;
    };

    PolygonShape(PF_InData* in_data, const PolygonDrawerParameters& params);

    // Whether the block describes an outline that can be drawn at all.
    static bool drawable(const PolygonDrawerParameters& params);

    // The radius of the circle holding all a leaf can draw: the outline, or the mitred stroke capped by the
    // cut-off, for the block's size and stroke width.
    static double boundRadius(const PolygonDrawerParameters& params);

    // Fills the two edge tables.
    void buildEdges(const PolygonDrawerParameters& params);

    // The frame of the point at offset (dx, dy) at distance d from the centre; false where the radial cut-off
    // leaves nothing.
    bool locate(double dx, double dy, double d, Frame& f) const {
        if (d >= clipRadius + 0.5) return false;
        f.dx = dx;
        f.dy = dy;
        f.d = d;
        f.q = d <= clipRadius - 0.5 ? 1.0 : clipRadius - d + 0.5;
        if (f.q < 1e-6) return false;
        f.angle = fmodTwoPi(atan2Func(dx, -dy) - startAngle);
        if (f.angle < 0.0) f.angle += kTwoPi;
        const int lastEdge = 2 * vertexCount - 1;
        const double k = f.angle / halfSectorAngle;
        f.edge = k >= lastEdge ? lastEdge : k > 0.0 ? static_cast<int>(k) : 0;
        return true;
    }

    // Signed distance from an edge, positive on the side toward the centre.
    static double inside(const Edge& e, double dx, double dy) {
        const double px = dx - e.start.x;
        const double py = dy - e.start.y;
        return e.direction.x * py - e.direction.y * px;
    }

    // The stroke bands at a point: w outside the outline, and w inside the hole's outline when there is a hole.
    double strokeBands(const Frame& f) const {
        const double sOut = inside(outerEdges[f.edge], f.dx, f.dy);
        const double outer = ramp(sOut + strokeWidth) * ramp(-sOut);
        if (!hasHole) return outer;
        const double sIn = inside(innerEdges[f.edge], f.dx, f.dy);
        return std::clamp(outer + ramp(strokeWidth - sIn) * ramp(sIn), 0.0, 1.0);
    }

    // The fill and the stroke under it at a point, each scaled by `kept`: the stroke covers the ring grown by its
    // width on both sides, the fill the ring itself.
    struct RingCoverage {
        double fill, stroke;
    };
    RingCoverage ringCoverage(const Frame& f, double kept) const {
        const double c = inside(outerEdges[f.edge], f.dx, f.dy);
        RingCoverage r{kept * ramp(c), kept * ramp(c + strokeWidth)};
        if (hasHole) {
            const double ci = inside(innerEdges[f.edge], f.dx, f.dy);
            r.fill *= ramp(-ci);
            r.stroke *= ramp(strokeWidth - ci);
        }
        return r;
    }

    static constexpr double kTwoPi = 6.283185307179586;

    double radius;
    double clipRadius;   // nothing is drawn from half a pixel beyond it
    double outerRadius;  // chooses the angle function
    double startAngle;
    std::int32_t vertexCount;
    double halfSectorAngle;  // the angle one edge covers, seen from the centre
    std::vector<Edge> outerEdges;
    std::vector<Edge> innerEdges;
    Atan2Func atan2Func;

    // The ring and its stroke.
    double holeRadius;
    double ringAlpha;  // thin rings draw fainter
    bool hasHole;
    double strokeWidth;
    double strokeAlpha;  // thin strokes draw fainter
};

}  // namespace Drawer
