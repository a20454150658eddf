// The outline of a regular polygon drawn as a line, or a stretch of it, as a flat picture on its sprite's plane,
// seen through the camera ("Texture Z" mode). The Line atom fills the same LineDrawerParameters block as for the
// flat drawer and calls LinePolygonTextureDrawer::execute, which scales `radius`, `width` and `strokeWidth` in
// place into local pixels before it projects; the drawer writes the outline, around the local origin, into the
// block (generatePolygonPoints). The flips are not read here.
#pragma once

#include "Drawer/LineTextureInk.h"

namespace Drawer {

class LinePolygonTextureDrawer : public PixelLoops<LinePolygonTextureDrawer, LineTextureInk> {
public:
    // Returns the host error code. Nothing is drawn (and 0 returned) for a record that cannot be drawn, a corner
    // the camera cannot see or a degenerate projected box. Any draw mode builds the drawer and polls abort; one
    // outside 1..3 draws nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LineDrawerParameters* params,
                          const Common::StaticParameters& statics);

    LinePolygonTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                             PF_LayerDef* output, LineDrawerParameters* params, const TextureParameters* texture);

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

    std::int64_t pixelWork() const { return polylinePixelWork(PixelLoops::pixelWork(), kSamplesPerPixel, pointCount); }

private:
    int pointCount;  // of the block's visible stretch
};

}  // namespace Drawer
