#pragma once

#include <vector>

#include "Drawer/CircleDrawer.h"
#include "Drawer/FadeProfile.h"

namespace Drawer {

// A soft-edged disc in the fill colour: a full core that fades to nothing at the rim, or (inverted) an empty core
// whose coverage rises to full at the rim. Reads the circle block's fade fields; never its ring, arc or stroke.
class FadedCircleDrawer : public FadedLoops<FadedCircleDrawer, DrawerBase<CircleDrawerParameters>> {
public:
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, CircleDrawerParameters* params);

    FadedCircleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                      PF_LayerDef* output, CircleDrawerParameters* params);

    template <typename Pixel>
    PF_Err filterNormal(const Orvane::Rect<int>& band, bool firstBand);
    template <typename Pixel>
    PF_Err filterInvert(const Orvane::Rect<int>& band, bool firstBand);

private:
    template <typename Pixel, typename Coverage>
    void drawBand(const Orvane::Rect<int>& band, Coverage coverage);
    void findMirrorColumns();

    double radius;
    double coreRadius;
    double fadeWidth;
    double outerRadiusSquared;
    // Per column of the area: the column left of it with the same dx², or -1.
    std::vector<int> mirrorColumn;
};

}  // namespace Drawer
