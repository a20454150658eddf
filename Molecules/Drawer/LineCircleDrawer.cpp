/*
 * Draws a circle, or an arc of one, as a line. The constructor builds the arc, then bounds the
 * pixels it can reach and sets the wipe square. filterMain paints each band through the shared
 * line painter, using each pixel's distance to the arc. execute passes the drawer type to
 * drawShape.
 */
#include "Drawer/LineCircleDrawer.h"

namespace Drawer {

LineCircleDrawer::LineCircleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                   PF_LayerDef* output, LineDrawerParameters* params)
    : PixelLoops(in_data, suites, bpc, input, output, params), arc(in_data, *params, extent(), halfWidth) {
    // An arc with no drawable window, or widths that cannot be drawn, returns before area and
    // wipeFunc are set.
    if (!arc.drawable() || !drawableWidths()) return;
    // With radius 10 and extent 3, e is 13, so the box runs from the centre minus 13 to the centre
    // plus 13 on both axes.
    const double e = params->radius + extent();  // the outer edge of what is drawn
    const Vector& c = params->center;
    area = pixelArea(c.x - e, c.y - e, c.x + e, c.y + e, output, 1.5);
    if (area.isEmpty()) return;
    // The wipe square reaches half a pixel past the outer edge, which is where the arc's coverage
    // ends.
    wipeFunc = squareWipe(*params, 0.5 + e);
}

template <typename Pixel>
PF_Err LineCircleDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const std::int32_t mode = params->drawMode;
    // A mode outside 1..3 returns without painting.
    if (mode != kFillMode && mode != kStrokeMode && mode != kFillStrokeMode) return PF_Err_NONE;
    const Vector& c = params->center;
    // The offsets are taken from the centre because LineArc measures relative to it.
    // ThinBody::Keep leaves thin bodies at full strength.
    paintLine<Pixel>(band, mode, ThinBody::Keep, [&](int x, int y) { return arc.distance(x - c.x, y - c.y); });
    return PF_Err_NONE;
}

template PF_Err LineCircleDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err LineCircleDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err LineCircleDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

PF_Err LineCircleDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                 PF_LayerDef* output, LineDrawerParameters* params) {
    return drawShape<LineCircleDrawer>(in_data, suites, bpc, input, output, params);
}

}  // namespace Drawer
