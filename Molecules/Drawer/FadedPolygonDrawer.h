#pragma once

#include "Drawer/PolygonDrawer.h"
#include "Drawer/SoftPolygon.h"

namespace Drawer {

// A soft-edged regular polygon in the fill colour: a full core, a smaller copy of the polygon, that fades to
// nothing at the outline, or (inverted) an empty core whose coverage rises to full at the outline. Reads the
// polygon block's fade fields; never its star, sweep or stroke.
class FadedPolygonDrawer : public FadedLoops<FadedPolygonDrawer, DrawerBase<PolygonDrawerParameters>> {
public:
    // Returns the host error code; fewer than three vertices or geometry beyond the drawable range draw nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, PolygonDrawerParameters* params);

    FadedPolygonDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                       PF_LayerDef* output, PolygonDrawerParameters* params);

    template <typename Pixel>
    PF_Err filterNormal(const Orvane::Rect<int>& band, bool firstBand);
    template <typename Pixel>
    PF_Err filterInvert(const Orvane::Rect<int>& band, bool firstBand);

private:
    template <typename Pixel, typename Coverage>
    void drawBand(const Orvane::Rect<int>& band, Coverage coverage);

    SoftPolygon shape;
};

// Whether a faded polygon block describes a shape at all.
bool drawableFadedPolygon(const PolygonDrawerParameters& params);

}  // namespace Drawer
