// The outline of a regular polygon drawn as a line with round joins and ends, or a stretch of it: the body, the
// stroke band around it, or both. The Line atom calls LinePolygonDrawer::execute with its LineDrawerParameters
// block; the drawer writes the outline into it (generatePolygonPoints).
#pragma once

#include "Drawer/LineInk.h"

namespace Drawer {

class LinePolygonDrawer : public PixelLoops<LinePolygonDrawer, LineInkDrawer> {
public:
    // Returns the host error code. Any draw mode builds the drawer and polls abort; one outside 1..3 draws nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LineDrawerParameters* params);

    LinePolygonDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                      PF_LayerDef* output, LineDrawerParameters* params);

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

    std::int64_t pixelWork() const { return polylinePixelWork(PixelLoops::pixelWork(), kSamplesPerPixel, pointCount); }

private:
    int pointCount;  // of the block's visible stretch
};

}  // namespace Drawer
