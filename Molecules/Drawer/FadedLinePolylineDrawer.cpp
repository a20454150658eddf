/*
 * Draws a soft line through up to kMaxPoints of the block's own points in output pixels: the
 * constructor copies them into vertices, links them, and bounds the area by their corners grown by
 * the half width; FadedLineInk then shades each pixel from the leaf's distance.
 */
#include "Drawer/FadedLinePolylineDrawer.h"

#include <algorithm>

#include "Drawer/CornerExtent.h"
#include "Drawer/ShapeLimits.h"

namespace Drawer {

FadedLinePolylineDrawer::FadedLinePolylineDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                                 PF_LayerDef* input, PF_LayerDef* output, LineDrawerParameters* params)
    : FadedLineInk(in_data, suites, bpc, input, output, params),
      // There are only five vertex records to read.
      pointCount(std::clamp(params->pointCount, 0, LineDrawerParameters::kMaxPoints)),
      vertices{} {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    const auto drawable = [](const Vector& p) { return drawableMagnitudes({p.x, p.y}); };
    // A width or any point coordinate that fails drawableMagnitudes drops every point, not just
    // the bad one.
    if (!drawableMagnitudes({params->width}) ||
        !std::all_of(params->points.begin(), params->points.begin() + pointCount, drawable)) {
        pointCount = 0;  // nothing to draw: the area stays empty
    }
    for (int i = 0; i < pointCount; ++i) vertices[i].position = params->points[i];
    linkPoints(vertices.data(), pointCount);

    // The area and wipe box read params->points rather than vertices, with the same clamped count.
    area = cornerArea(params->points.data(), pointCount, halfWidth, output);
    if (area.isEmpty()) return;
    // The wipe box follows the points with a margin of half width plus half a pixel, turned by
    // rotation and flipped as asked.
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(params->points.data(), pointCount, params->rotation, halfWidth + 0.5,
                                                   0.0, params->flipX, params->flipY));
}

PF_Err FadedLinePolylineDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                        PF_LayerDef* input, PF_LayerDef* output, LineDrawerParameters* params) {
    return drawShape<FadedLinePolylineDrawer>(in_data, suites, bpc, input, output, params);
}

}  // namespace Drawer
