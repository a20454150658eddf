#pragma once

#include "Drawer/CircleDrawer.h"

namespace Drawer {

// A filled disc or ring.
class CircleFillDrawer : public PixelLoops<CircleFillDrawer, CircleDrawer> {
public:
    CircleFillDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                     PF_LayerDef* output, CircleDrawerParameters* params);

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
