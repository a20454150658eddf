// Rotated rectangles as flat pictures on their sprite's plane, seen through the camera ("Texture Z" mode). The
// Rectangle atom fills the same RectangleDrawerParameters block as for the flat drawer (`center`, `size` and
// `strokeWidth` on the sprite plane) and calls RectangleTextureDrawer::execute, which scales `size` and
// `strokeWidth` in place into local pixels once the shape is known to be drawn, so the caller fills the block
// again before every call. The flips are not read here.
#pragma once

#include <cmath>

#include "Drawer/RectangleDrawer.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

class RectangleTextureDrawer : public TextureDrawerBase<RectangleDrawerParameters> {
public:
    // Returns the host error code. Nothing is drawn (and 0 returned) for a record that cannot be drawn, a corner
    // the camera cannot see or a degenerate projected box (the block stays as filled), or a draw mode outside
    // 1..3 (the block is scaled, no colour alpha written).
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, RectangleDrawerParameters* params,
                          const Common::StaticParameters& statics);

    RectangleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                           PF_LayerDef* output, RectangleDrawerParameters* params, const TextureParameters* texture);

protected:
    // Distances of a local point from the centre lines, along the width (u) and the height (v).
    struct Local {
        double u, v;
    };
    Local localAt(double lx, double ly) const {
        const double dx = lx - params->center.x;
        const double dy = ly - params->center.y;
        return {std::fabs(widthAxis.x * dx + widthAxis.y * dy), std::fabs(heightAxis.x * dx + heightAxis.y * dy)};
    }
    // The rectangle's box grown by `growth`.
    double box(const Local& p, double growth) const {
        return ramp(halfSize.x + growth - p.u) * ramp(halfSize.y + growth - p.v);
    }
    // Thin rectangles and thin strokes draw fainter.
    double sizeFactor() const;
    double strokeFactor() const;

    Vector widthAxis;
    Vector heightAxis;
    Vector halfSize;
};

}  // namespace Drawer
