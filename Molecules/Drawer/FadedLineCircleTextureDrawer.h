#pragma once

#include "Drawer/FadedLineInk.h"
#include "Drawer/LineArc.h"

namespace Drawer {

// The soft line circle or arc on its sprite's plane, seen through the camera ("Texture Z" mode), laid out about
// the local origin.
class FadedLineCircleTextureDrawer
    : public FadedLineInk<FadedLineCircleTextureDrawer, TextureDrawerBase<LineDrawerParameters>> {
public:
    // Scales the block's `radius` and `width` into the local frame in place, then draws; returns the host error
    // code. Nothing is drawn (and 0 returned) for a record that cannot be drawn, a corner the camera cannot see
    // or a degenerate projected square.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LineDrawerParameters* params, const Common::StaticParameters& statics);

    FadedLineCircleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                 PF_LayerDef* output, LineDrawerParameters* params, const TextureParameters* texture);

    double distance(double u, double v) const { return arc.distance(u, v); }

private:
    LineArc arc;
};

}  // namespace Drawer
