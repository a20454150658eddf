#pragma once

#include "Drawer/CircleArc.h"
#include "Drawer/CircleTextureDrawer.h"

namespace Drawer {

// A filled arc (sector of a disc or ring) in perspective.
class CircleWipingFillTextureDrawer : public PixelLoops<CircleWipingFillTextureDrawer, CircleTextureDrawer> {
public:
    CircleWipingFillTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                  PF_LayerDef* output, CircleDrawerParameters* params,
                                  const TextureParameters* texture);
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

private:
    Color sample(const Prepared& fill, double lx, double ly) const;

    CircleArc arc;
};

}  // namespace Drawer
