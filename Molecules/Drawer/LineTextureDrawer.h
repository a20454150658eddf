// Polylines of up to five points as flat pictures on their sprite's plane, seen through the camera ("Texture Z"
// mode). The Line atom fills the same LineDrawerParameters block as for the flat drawer (`points`, `width` and
// `strokeWidth` on the sprite plane) and calls LineTextureDrawer::execute, which scales them in place into local
// pixels once the line is known to be drawn, so the caller fills the block again before every call. The flips are
// not read here.
#pragma once

#include <array>

#include "Drawer/LineTextureInk.h"

namespace Drawer {

class LineTextureDrawer : public LineTextureInk {
public:
    // Returns the host error code. Nothing is drawn (and 0 returned) for a record that cannot be drawn, no points,
    // a corner the camera cannot see or a degenerate projected box (the block stays as filled), or a draw mode
    // outside 1..3 (the block is scaled, no colour alpha written).
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LineDrawerParameters* params,
                          const Common::StaticParameters& statics);

    LineTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                      PF_LayerDef* output, LineDrawerParameters* params, const TextureParameters* texture);

protected:
    // The body and the body over the stroke read the depth colour at the sample's output position, the stroke
    // band alone at its local point.
    template <typename Pixel>
    void drawPolyline(const Orvane::Rect<int>& band, std::int32_t mode) const {
        drawLine<Pixel>(band, mode, ThinBody::Fade, mode == kStrokeMode ? DepthAt::Local : DepthAt::Output,
                        [this](double lx, double ly) { return polylineDistance(vertices.data(), pointCount, lx, ly); });
    }

    int pointCount;  // the block's, within 0..5
    std::array<LineDrawerParameters::Point, LineDrawerParameters::kMaxPoints> vertices;
};

// The polyline's leaves, which differ only in their draw mode.
template <std::int32_t Mode>
class LineModeTextureDrawer : public PixelLoops<LineModeTextureDrawer<Mode>, LineTextureDrawer> {
public:
    using PixelLoops<LineModeTextureDrawer<Mode>, LineTextureDrawer>::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool) {
        this->template drawPolyline<Pixel>(band, Mode);
        return PF_Err_NONE;
    }
};

using LineFillTextureDrawer = LineModeTextureDrawer<kFillMode>;
using LineStrokeTextureDrawer = LineModeTextureDrawer<kStrokeMode>;
using LineFillStrokeTextureDrawer = LineModeTextureDrawer<kFillStrokeMode>;

}  // namespace Drawer
