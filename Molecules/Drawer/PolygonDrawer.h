// Regular polygons and stars, optionally with a hole, filled, stroked or both, whole or cut to an angular sector.
// The Polygon atom fills a PolygonDrawerParameters block per drawn instance and calls PolygonDrawer::execute,
// which picks the leaf by draw mode and completion.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Drawer/BandWalk.h"
#include "Drawer/Drawer.h"
#include "Drawer/PolygonShape.h"

namespace Drawer {

struct PolygonDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    Vector center;                 // output pixels, x right, y down
    double size = 0.0;             // diameter of the circle through the outer vertices
    std::int32_t vertexCount = 5;  // outer vertices; below 3 nothing is drawn
    double starDepth = 0.0;        // how far each side's middle is pulled to the centre: 0 polygon, 1 spikes
    double holeRatio = 0.0;        // the hole outline is the outline scaled by this about the centre
    double completion = 1.0;       // kept fraction of the turn; at or below 0.9999 a sector
    double sweepStart = 0.0;       // 0..1: where the cut-away part lies around vertex 0
    double startAngle = 0.0;       // radians clockwise from straight up: the direction of vertex 0
    double fadePower = 1.0;        // faded polygons only
    bool invert = false;           // faded polygons only
    std::int32_t drawMode = 1;     // 1 fill, 2 stroke, 3 fill and stroke
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;  // outside the outline and inside the hole's outline
    double opacity = 1.0;      // written into both colour alphas by the drawers
    Common::WipeParameters wipe;
    double rotation = 0.0;  // radians, turns the wipe box
    bool flipX = false;
    bool flipY = false;
};

class PolygonDrawer : public DrawerBase<PolygonDrawerParameters>, protected PolygonShape {
public:
    // Returns the host error code; a draw mode outside 1..3 draws and polls nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, PolygonDrawerParameters* params);

    PolygonDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                  PF_LayerDef* output, PolygonDrawerParameters* params);

protected:
    // Walks the band's pixels that are not skipped and lie within the radial cut-off, handing each to
    // `paint(painter, dst, x, y, frame)` with the band's painter.
    template <typename Pixel, typename Paint>
    void forEachPixel(const Orvane::Rect<int>& band, const Paint& paint) const {
        const double* dxOf = columnDx.data();
        const double* dx2Of = columnDxSquared.data();
        const double cy = params->center.y;
        walkPixels<Pixel>(
            *output, band, params->blendIndex, skipOpaque, wipeFunc, [cy](int y) { return y - cy; },
            [&](const auto& painter, Pixel& dst, int x, int y, double dy) {
                Frame f;
                if (!locate(dxOf[x - area.left], dy, std::sqrt(dx2Of[x - area.left] + dy * dy), f)) return;
                paint(painter, dst, x, y, f);
            });
    }

    std::vector<double> columnDx;  // x - center.x for each column of the area
    std::vector<double> columnDxSquared;
};

}  // namespace Drawer
