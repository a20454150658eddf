// The angular sector that a polygon's completion keeps, cut like a pie, and the stroke bands that close its two
// cut lines, on the side outside the sector, between the hole's stroke line and the outer stroke line. Shared by
// the flat and the perspective wiping polygon leaves.
#pragma once

#include <array>

#include "Drawer/PolygonCutLine.h"
#include "Drawer/PolygonShape.h"

namespace Drawer {

class PolygonSector {
public:
    // The sector of the block's completion and sweep start; its cut lines are found for `shape` only when
    // `withCuts`, since a shape with nothing to draw needs none.
    PolygonSector(const PolygonShape& shape, const PolygonDrawerParameters& params, bool withCuts);

    // Where a point lies against the sector: its coverage by the sector (1 from a pixel of arc inside a cut line
    // on, 0 on it and beyond), its angle from the sector's centre line and its nearer cut line (0 the end ray,
    // 1 the start ray).
    struct SectorPosition {
        double coverage;
        double angle;
        int cut;
    };
    SectorPosition sectorAt(const PolygonShape::Frame& f) const;

    // The stroke band along a cut line at a point outside the sector, continuing the outline's stroke across it;
    // `besideFace` also fades it toward the cut face where the point lies beside the shape itself.
    double cap(const PolygonShape& shape, const PolygonShape::Frame& f, int cut, bool besideFace) const;

    double halfSweep;    // half the sector's angle
    double sweepOffset;  // the sector's centre line lies at pi + sweepOffset from vertex 0

protected:
    using CutLine = PolygonCutLine;
    std::array<CutLine, 2> cuts{};  // the end ray, then the start ray
};

}  // namespace Drawer
