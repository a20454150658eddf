// The base of the polygon leaves that draw only an angular sector of the shape, cut like a pie. The two stroke
// leaves also outline the two cut lines.
#pragma once

#include "Drawer/PolygonDrawer.h"
#include "Drawer/PolygonSector.h"

namespace Drawer {

class PolygonWipingDrawer : public PolygonDrawer, protected PolygonSector {
public:
    PolygonWipingDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                        PF_LayerDef* output, PolygonDrawerParameters* params)
        : PolygonDrawer(in_data, suites, bpc, input, output, params),
          PolygonSector(*this, *params, !area.isEmpty()) {}
};

}  // namespace Drawer
