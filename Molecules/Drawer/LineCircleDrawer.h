// A circle drawn as a line, or an arc of it with round ends: the body, the stroke band around it, or both. The
// Line atom calls LineCircleDrawer::execute with its LineDrawerParameters block; `length` and `alignment` choose
// the arc.
#pragma once

#include "Drawer/LineArc.h"
#include "Drawer/LineInk.h"

namespace Drawer {

class LineCircleDrawer : public PixelLoops<LineCircleDrawer, LineInkDrawer> {
public:
    // Returns the host error code. Any draw mode builds the drawer and polls abort; one outside 1..3 draws nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LineDrawerParameters* params);

    LineCircleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                     PF_LayerDef* output, LineDrawerParameters* params);

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

private:
    LineArc arc;
};

}  // namespace Drawer
