// Regular polygons and stars as flat pictures on their sprite's plane, seen through the camera ("Texture Z"
// mode). The Polygon atom fills the same PolygonDrawerParameters block as for the flat drawer (`center`, `size`
// and `strokeWidth` on the sprite plane) and calls PolygonTextureDrawer::execute, which scales `size` and
// `strokeWidth` in place into local pixels before it projects, so the caller fills the block again before every
// call. The local frame has the polygon's centre at its origin; the flips are not read here.
#pragma once

#include <cmath>

#include "Drawer/PolygonDrawer.h"
#include "Drawer/PolygonShape.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

class PolygonTextureDrawer : public TextureDrawerBase<PolygonDrawerParameters>, protected PolygonShape {
public:
    // Returns the host error code. Nothing is drawn (and 0 returned) for a record that cannot be drawn, a corner
    // the camera cannot see or a degenerate projected box, or a draw mode outside 1..3 (no colour alpha written
    // then). A completion above 0.9999 draws the whole shape, any other (NaN too) a sector.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, PolygonDrawerParameters* params,
                          const Common::StaticParameters& statics);

    PolygonTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                         PF_LayerDef* output, PolygonDrawerParameters* params, const TextureParameters* texture);

protected:
    // The frame of the local point (lx, ly); false where the radial cut-off leaves nothing.
    bool locateLocal(double lx, double ly, Frame& f) const {
        return locate(lx, ly, std::sqrt(lx * lx + ly * ly), f);
    }
};

}  // namespace Drawer
