#pragma once

#include "Drawer/CircleArc.h"
#include "Drawer/CircleDrawer.h"

namespace Drawer {

// The strokes of an arc: its circular bands and bands along its two straight edges.
class CircleWipingStrokeDrawer : public PixelLoops<CircleWipingStrokeDrawer, CircleDrawer> {
public:
    CircleWipingStrokeDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                             PF_LayerDef* output, CircleDrawerParameters* params);

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

private:
    CircleArc arc;
};

}  // namespace Drawer
