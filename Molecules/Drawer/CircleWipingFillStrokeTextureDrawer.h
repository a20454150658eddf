#pragma once

#include "Drawer/CircleArc.h"
#include "Drawer/CircleTextureDrawer.h"

namespace Drawer {

// An arc in perspective, its fill over its strokes.
class CircleWipingFillStrokeTextureDrawer
    : public PixelLoops<CircleWipingFillStrokeTextureDrawer, CircleTextureDrawer> {
public:
    CircleWipingFillStrokeTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                        PF_LayerDef* input, PF_LayerDef* output, CircleDrawerParameters* params,
                                        const TextureParameters* texture);
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

private:
    // fill carries the base alpha (the opacity).
    Color sample(const Prepared& fill, const Color& stroke, double lx, double ly) const;

    CircleArc arc;
};

}  // namespace Drawer
