#pragma once

#include <array>

#include "Drawer/FadedLineInk.h"

namespace Drawer {

// An open chain of up to five points traced by a soft line with round joins and ends.
class FadedLinePolylineDrawer : public FadedLineInk<FadedLinePolylineDrawer, DrawerBase<LineDrawerParameters>> {
public:
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LineDrawerParameters* params);

    FadedLinePolylineDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                            PF_LayerDef* output, LineDrawerParameters* params);

    double distance(int x, int y) const { return polylineDistance(vertices.data(), pointCount, x, y); }

private:
    int pointCount;
    std::array<LineDrawerParameters::Point, LineDrawerParameters::kMaxPoints> vertices;
};

}  // namespace Drawer
