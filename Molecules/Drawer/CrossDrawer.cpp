/*
 * Sets up and runs one flat cross. The constructor writes the opacity into both colour alphas and
 * checks the block's magnitudes. It then clips the cross's turned square to the output as the
 * drawing area and builds the wipe from that square. execute hands the block to the fill, stroke
 * or fill-and-stroke leaf by draw mode.
 */
#include "Drawer/CrossDrawer.h"

#include <array>

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerShapes.h"
#include "Drawer/CrossFillDrawer.h"
#include "Drawer/CrossFillStrokeDrawer.h"
#include "Drawer/CrossStrokeDrawer.h"
#include "Drawer/ShapeLimits.h"

namespace Drawer {

CrossDrawer::CrossDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                         PF_LayerDef* output, CrossDrawerParameters* params)
    : DrawerBase(in_data, suites, bpc, input, output, params), CrossShape(*params) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);

    // In fill mode the stroke width takes no part in the magnitude check, since no stroke is
    // drawn.
    const double stroke = params->drawMode == kFillMode ? 0.0 : strokeWidth;
    // An undrawable block or an empty clipped area returns here, before the wipe is built.
    if (!drawableMagnitudes({params->center.x, params->center.y, params->length, stroke})) return;

    // The square that holds both bars, their ends and the stroke.
    const std::array<Vector, 4> corners = box(*params, params->center);
    area = cornerArea(corners.data(), corners.size(), 0.0, output);
    if (area.isEmpty()) return;
    // The wipe box comes from the unclipped corners, not from the clipped area, so clipping at the
    // output edge does not change the wipe.
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(corners.data(), corners.size(), params->rotation, 0.0, 0.0,
                                                   params->flipX, params->flipY));
}

PF_Err CrossDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                            PF_LayerDef* output, CrossDrawerParameters* params) {
    return drawInMode<CrossFillDrawer, CrossStrokeDrawer, CrossFillStrokeDrawer>(in_data, suites, bpc, input, output,
                                                                                 params);
}

}  // namespace Drawer
