// The soft-edged disc on its sprite's plane, seen through the camera ("Texture Z" mode): coverage as the flat
// faded circle decides it, in the local frame (origin at the disc's centre, unit one local pixel).
#pragma once

#include "Drawer/CircleDrawer.h"
#include "Drawer/FadeProfile.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

class FadedCircleTextureDrawer
    : public FadedLoops<FadedCircleTextureDrawer, TextureDrawerBase<CircleDrawerParameters>> {
public:
    // Scales the block's `size` into the local frame in place, then draws; returns the host error code. Nothing
    // is drawn (and 0 returned) for a record that cannot be drawn, a corner the camera cannot see or a degenerate
    // projected square.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, CircleDrawerParameters* params, const Common::StaticParameters& statics);

    FadedCircleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                             PF_LayerDef* output, CircleDrawerParameters* params, const TextureParameters* texture);

    template <typename Pixel>
    PF_Err filterNormal(const Orvane::Rect<int>& band, bool firstBand);
    template <typename Pixel>
    PF_Err filterInvert(const Orvane::Rect<int>& band, bool firstBand);

private:
    template <typename Pixel, typename Coverage>
    void drawBand(const Orvane::Rect<int>& band, Coverage coverage);

    double radius;
    double coreRadius;
    double fadeWidth;
    double outerRadiusSquared;
};

}  // namespace Drawer
