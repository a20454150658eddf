#pragma once

#include "Drawer/CircleDrawer.h"

namespace Drawer {

// The strokes of a disc or ring: outside its outer edge and inside its hole's edge.
class CircleStrokeDrawer : public PixelLoops<CircleStrokeDrawer, CircleDrawer> {
public:
    CircleStrokeDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                       PF_LayerDef* output, CircleDrawerParameters* params);

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
