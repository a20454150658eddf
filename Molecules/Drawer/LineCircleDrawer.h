// A circle drawn as a line, or an arc of it with round ends: the body, the stroke band around it, or both. The
// Line atom calls LineCircleDrawer::execute with its LineDrawerParameters block; `length` and `alignment` choose
// the arc.
#pragma once

#include <cmath>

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
    // The distance from the pixel at offset (dx, dy) from the centre to the arc, the largest double where the
    // ring's squared limits already rule the pixel out.
    double arcDistance(double dx, double dy) const;

    double radius;
    double innerLimitSquared;  // pixels nearer the centre than this are not reached (-1: none)
    double outerLimitSquared;  // nor pixels farther than this
    Vector startPoint;         // the arc's ends, relative to the centre
    Vector endPoint;
    double sweep;     // radians
    double arcStart;  // radians clockwise from straight up
    Atan2Func atan2Func;
};

}  // namespace Drawer
