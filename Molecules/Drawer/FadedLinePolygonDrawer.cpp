/*
 * Draws the soft line polygon in output pixels: the constructor lays out the outline about the
 * centre into visiblePolyline, then FadedLineInk shades each pixel from its distance to those
 * points. pointCount starts at 0 and is set from visiblePolyline only once the width is found
 * drawable.
 */
#include "Drawer/FadedLinePolygonDrawer.h"

#include <vector>

#include "Drawer/CornerExtent.h"
#include "Drawer/LinePolygonPoints.h"
#include "Drawer/ShapeLimits.h"

namespace Drawer {

FadedLinePolygonDrawer::FadedLinePolygonDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                               PF_LayerDef* input, PF_LayerDef* output, LineDrawerParameters* params)
    : FadedLineInk(in_data, suites, bpc, input, output, params), pointCount(0) {
    // The outline is rewritten before the width check, so visiblePolyline changes even when
    // nothing is drawn.
    generatePolygonPoints(in_data, params->center, *params);
    params->fillColor.alpha = static_cast<float>(params->opacity);
    if (!drawableMagnitudes({params->width})) return;
    pointCount = static_cast<int>(params->visiblePolyline.size());

    // Coverage ends within the visible points' extent; the wipe box spans the whole outline, drawn or not.
    std::vector<Vector> positions;
    positions.reserve(pointCount);
    for (int i = 0; i < pointCount; ++i) positions.push_back(params->visiblePolyline[i].position);
    // The area is the visible points' bounding corners grown by the half width; when it is empty
    // the wipe is left unset.
    area = cornerArea(positions.data(), positions.size(), halfWidth, output);
    if (area.isEmpty()) return;
    wipeFunc = squareWipe(*params, params->radius + halfWidth + 0.5);
}

PF_Err FadedLinePolygonDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                       PF_LayerDef* input, PF_LayerDef* output, LineDrawerParameters* params) {
    return drawShape<FadedLinePolygonDrawer>(in_data, suites, bpc, input, output, params);
}

}  // namespace Drawer
