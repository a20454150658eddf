#pragma once

#include "Drawer/FadedLineInk.h"
#include "Drawer/LineArc.h"

namespace Drawer {

// A circle, or an arc of it with round ends, traced by a soft line: solid along its centre and fading toward both
// edges, or (inverted) clear along the centre and opaque toward the edges. `length` and `alignment` choose the arc.
class FadedLineCircleDrawer : public FadedLineInk<FadedLineCircleDrawer, DrawerBase<LineDrawerParameters>> {
public:
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LineDrawerParameters* params);

    FadedLineCircleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LineDrawerParameters* params);

    double distance(int x, int y) const { return arc.distance(x - params->center.x, y - params->center.y); }

private:
    LineArc arc;
};

}  // namespace Drawer
