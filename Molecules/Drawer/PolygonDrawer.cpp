/*
 * Sets up the state that every polygon leaf drawer shares and routes each draw to a leaf. The
 * constructor writes the opacity into both colour alphas. Only for a drawable shape does it then
 * size the wipe, clip a square of the bound radius to the output, build the edges, and cache each
 * column's x offset and its square for forEachPixel. execute picks the whole-shape leaves when
 * completion exceeds kWholeTurn, and the wiping sector leaves otherwise.
 */
#include "Drawer/PolygonDrawer.h"

#include <algorithm>

#include "Drawer/CornerShapes.h"
#include "Drawer/PolygonFillDrawer.h"
#include "Drawer/PolygonFillStrokeDrawer.h"
#include "Drawer/PolygonStrokeDrawer.h"
#include "Drawer/PolygonWipingFillDrawer.h"
#include "Drawer/PolygonWipingFillStrokeDrawer.h"
#include "Drawer/PolygonWipingStrokeDrawer.h"

namespace Drawer {

PolygonDrawer::PolygonDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                             PF_LayerDef* output, PolygonDrawerParameters* params)
    : DrawerBase(in_data, suites, bpc, input, output, params), PolygonShape(in_data, *params) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);
    if (!drawable(*params)) return;  // the area stays empty

    const double R = boundRadius(*params);
    // The wipe gets half a pixel beyond the bound radius.
    wipeFunc = squareWipe(*params, 0.5 + R);
    const Vector& c = params->center;
    // A square of side 2R about the centre, then clipped to the output: centre (100, 50) with R 20
    // spans 80..120 by 30..70.
    area = pixelArea(c.x - R, c.y - R, c.x + R, c.y + R, output);
    if (area.isEmpty()) return;
    buildEdges(*params);
    const int columns = area.width();
    columnDx.resize(static_cast<std::size_t>(columns));
    columnDxSquared.resize(static_cast<std::size_t>(columns));
    // Cached once here, so each pixel only adds dy squared before taking its square root.
    for (int k = 0; k < columns; ++k) {
        const double dx = (area.left + k) - params->center.x;
        columnDx[k] = dx;
        columnDxSquared[k] = dx * dx;
    }
}

PF_Err PolygonDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                              PF_LayerDef* output, PolygonDrawerParameters* params) {
    if (params->completion > kWholeTurn) {
        return drawInMode<PolygonFillDrawer, PolygonStrokeDrawer, PolygonFillStrokeDrawer>(in_data, suites, bpc, input,
                                                                                           output, params);
    }
    return drawInMode<PolygonWipingFillDrawer, PolygonWipingStrokeDrawer, PolygonWipingFillStrokeDrawer>(
        in_data, suites, bpc, input, output, params);
}

}  // namespace Drawer
