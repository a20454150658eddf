// The curve strokes in perspective: the control points and widths are in the sprite plane's local units, the
// field is made there, and the field drawers sample it through the camera's projection. Once the curve is found
// on screen, the block's points, width and (CurveTextureDrawer) stroke width are scaled in place to local pixels.
#pragma once

#include "Common/RenderParameters.h"
#include "Drawer/StrokeParameters.h"

namespace Drawer {

class CurveTextureDrawer {
public:
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, CurveDrawerParameters* params,
                          const Common::StaticParameters& statics);
};

class FadedCurveTextureDrawer {
public:
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, CurveDrawerParameters* params,
                          const Common::StaticParameters& statics);
};

}  // namespace Drawer
