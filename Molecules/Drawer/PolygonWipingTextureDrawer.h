// The base of the perspective polygon leaves that draw only an angular sector of the shape.
#pragma once

#include "Drawer/PolygonSector.h"
#include "Drawer/PolygonTextureDrawer.h"

namespace Drawer {

class PolygonWipingTextureDrawer : public PolygonTextureDrawer, protected PolygonSector {
public:
    PolygonWipingTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                               PF_LayerDef* output, PolygonDrawerParameters* params, const TextureParameters* texture)
        : PolygonTextureDrawer(in_data, suites, bpc, input, output, params, texture),
          PolygonSector(*this, *params, !area.isEmpty()) {}
};

}  // namespace Drawer
