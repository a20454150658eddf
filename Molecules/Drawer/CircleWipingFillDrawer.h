#pragma once

#include "Drawer/CircleArc.h"
#include "Drawer/CircleDrawer.h"

namespace Drawer {

// A filled arc (sector of a disc or ring).
class CircleWipingFillDrawer : public PixelLoops<CircleWipingFillDrawer, CircleDrawer> {
public:
    CircleWipingFillDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                           PF_LayerDef* output, CircleDrawerParameters* params);

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

private:
    CircleArc arc;
};

}  // namespace Drawer
