// The soft-edged regular polygon on its sprite's plane, seen through the camera ("Texture Z" mode): coverage as
// the flat faded polygon decides it, in the local frame (origin at the polygon's centre, unit one local pixel).
#pragma once

#include "Drawer/PolygonDrawer.h"
#include "Drawer/SoftPolygon.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

class FadedPolygonTextureDrawer
    : public FadedLoops<FadedPolygonTextureDrawer, TextureDrawerBase<PolygonDrawerParameters>> {
public:
    // Scales the block's `size` into the local frame in place, then draws; returns the host error code. Nothing
    // is drawn (and 0 returned) for fewer than three vertices, geometry beyond the drawable range, a record that
    // cannot be drawn, a corner the camera cannot see or a degenerate projected square.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, PolygonDrawerParameters* params,
                          const Common::StaticParameters& statics);

    FadedPolygonTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                              PF_LayerDef* output, PolygonDrawerParameters* params, const TextureParameters* texture);

    template <typename Pixel>
    PF_Err filterNormal(const Orvane::Rect<int>& band, bool firstBand);
    template <typename Pixel>
    PF_Err filterInvert(const Orvane::Rect<int>& band, bool firstBand);

private:
    template <typename Pixel, typename Coverage>
    void drawBand(const Orvane::Rect<int>& band, Coverage coverage);

    SoftPolygon shape;
};

}  // namespace Drawer
