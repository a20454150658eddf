/*
 * Draws the soft line circle or arc in output pixels: FadedLineInk turns each pixel's distance to
 * the LineArc, measured about the centre, into soft-edge coverage.
 */
#include "Drawer/FadedLineCircleDrawer.h"

namespace Drawer {

FadedLineCircleDrawer::FadedLineCircleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                             PF_LayerDef* input, PF_LayerDef* output, LineDrawerParameters* params)
    : FadedLineInk(in_data, suites, bpc, input, output, params), arc(in_data, *params, halfWidth, halfWidth) {
    if (!arc.drawable) return;  // an empty arc leaves even the colour as it was
    params->fillColor.alpha = static_cast<float>(params->opacity);
    // The outer reach from the centre is radius plus half width, e.g. radius 20 and width 6 give
    // 23; the wipe square adds half a pixel for the anti-aliased rim.
    const double e = params->radius + halfWidth;
    const Vector& c = params->center;
    wipeFunc = squareWipe(*params, e + 0.5);
    area = pixelArea(c.x - e, c.y - e, c.x + e, c.y + e, output, 1.5);
}

PF_Err FadedLineCircleDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                      PF_LayerDef* input, PF_LayerDef* output, LineDrawerParameters* params) {
    return drawShape<FadedLineCircleDrawer>(in_data, suites, bpc, input, output, params);
}

}  // namespace Drawer
