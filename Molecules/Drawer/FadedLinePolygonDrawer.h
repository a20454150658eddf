#pragma once

#include "Drawer/FadedLineInk.h"

namespace Drawer {

// The outline of a regular polygon, or a stretch of it, traced by a soft line with round corners and, where the
// outline is open, round ends. The visible stretch is the block's `visiblePolyline`, rewritten by the constructor.
class FadedLinePolygonDrawer : public FadedLineInk<FadedLinePolygonDrawer, DrawerBase<LineDrawerParameters>> {
public:
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LineDrawerParameters* params);

    FadedLinePolygonDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                           PF_LayerDef* output, LineDrawerParameters* params);

    double distance(int x, int y) const { return polylineDistance(params->visiblePolyline.data(), pointCount, x, y); }
    std::int64_t pixelWork() const {
        return polylinePixelWork(FadedLineInk::pixelWork(), kSamplesPerPixel, pointCount);
    }

private:
    int pointCount;
};

}  // namespace Drawer
