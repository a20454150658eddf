// Polylines of up to five points with round joins and ends: the body, the stroke band around it, or both. The
// Line atom fills a LineDrawerParameters block and calls LineDrawer::execute, which picks the leaf by draw mode.
#pragma once

#include <array>

#include "Drawer/LineInk.h"

namespace Drawer {

class LineDrawer : public LineInkDrawer {
public:
    // Returns the host error code; a draw mode outside 1..3 draws and polls nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LineDrawerParameters* params);

    LineDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input, PF_LayerDef* output,
               LineDrawerParameters* params);

protected:
    template <typename Pixel>
    void paintPolyline(const Orvane::Rect<int>& band, std::int32_t mode) const {
        paintLine<Pixel>(band, mode, ThinBody::ScaleCoverage,
                         [this](int x, int y) { return polylineDistance(vertices.data(), pointCount, x, y); });
    }

    int pointCount;  // the block's, within 0..5
    std::array<LineDrawerParameters::Point, LineDrawerParameters::kMaxPoints> vertices;
};

}  // namespace Drawer
