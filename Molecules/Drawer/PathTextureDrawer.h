// The mask-path strokes in perspective: mask points are placed in the sprite plane's local units about the layer
// centre, the field is made there, and the field drawers sample it through the camera's projection. Once the path
// is found on screen, the block's width, (PathTextureDrawer) stroke width and length scale are scaled in place.
#pragma once

#include "Common/RenderParameters.h"
#include "Drawer/StrokeParameters.h"

namespace Drawer {

class PathTextureDrawer {
public:
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, PathDrawerParameters* params, const Common::StaticParameters& statics);
};

class FadedPathTextureDrawer {
public:
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, PathDrawerParameters* params, const Common::StaticParameters& statics);
};

}  // namespace Drawer
