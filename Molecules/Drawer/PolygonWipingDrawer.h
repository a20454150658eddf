// The base of the polygon leaves that draw only an angular sector of the shape, cut like a pie. The two stroke
// leaves also outline the two cut lines, on the side outside the sector, between the hole's stroke line and the
// outer stroke line.
#pragma once

#include <array>

#include "Drawer/PolygonCutLine.h"
#include "Drawer/PolygonDrawer.h"

namespace Drawer {

class PolygonWipingDrawer : public PolygonDrawer {
public:
    PolygonWipingDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                        PF_LayerDef* output, PolygonDrawerParameters* params);

protected:
    // Where a pixel lies against the sector: its coverage by the sector (1 from a pixel of arc inside a cut line
    // on, 0 on it and beyond), its angle from the sector's centre line and its nearer cut line (0 the end ray,
    // 1 the start ray).
    struct SectorPosition {
        double coverage;
        double angle;
        int cut;
    };
    SectorPosition sectorAt(const Frame& f) const;

    // The stroke band along a cut line at a pixel outside the sector, continuing the outline's stroke across it;
    // `besideFace` also fades it toward the cut face where the pixel lies beside the shape itself.
    double cap(const Frame& f, int cut, bool besideFace) const;

    double halfSweep;    // half the sector's angle
    double sweepOffset;  // the sector's centre line lies at pi + sweepOffset from vertex 0

    using CutLine = PolygonCutLine;
    std::array<CutLine, 2> cuts{};  // the end ray, then the start ray
};

}  // namespace Drawer
