#pragma once

#include "Drawer/CircleArc.h"
#include "Drawer/CircleTextureDrawer.h"

namespace Drawer {

// The strokes of an arc in perspective: its circular bands and bands along its straight edges.
class CircleWipingStrokeTextureDrawer : public PixelLoops<CircleWipingStrokeTextureDrawer, CircleTextureDrawer> {
public:
    CircleWipingStrokeTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                    PF_LayerDef* output, CircleDrawerParameters* params,
                                    const TextureParameters* texture);
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

private:
    Color sample(const Prepared& stroke, double lx, double ly) const;
    // Across the straight edge: two-sided within the ring's body, else limited on its outer side only.
    double edgeBand(const CircleArc::Position& position, const CircleArc::EdgeFrame& edge) const;

    CircleArc arc;
};

}  // namespace Drawer
