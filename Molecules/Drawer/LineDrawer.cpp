/*
 * Builds the polyline base that the three mode leaves share. The constructor keeps the block's
 * point count within 0..5 and drops every point if any width or point cannot be drawn. It then
 * links each vertex to the next and bounds the area and the wipe box around the points. execute
 * picks the leaf by draw mode.
 */
#include "Drawer/LineDrawer.h"

#include <algorithm>

#include "Drawer/CornerExtent.h"
#include "Drawer/LineLeaves.h"

namespace Drawer {

LineDrawer::LineDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                       PF_LayerDef* output, LineDrawerParameters* params)
    : LineInkDrawer(in_data, suites, bpc, input, output, params),
      // There are only five vertex records to read.
      pointCount(std::clamp(params->pointCount, 0, LineDrawerParameters::kMaxPoints)),
      vertices{} {
    const auto drawable = [](const Vector& p) { return drawableMagnitudes({p.x, p.y}); };
    // One non-finite or oversized point empties the whole line; that point alone is not skipped.
    if (!drawableWidths() || !std::all_of(params->points.begin(), params->points.begin() + pointCount, drawable)) {
        pointCount = 0;  // nothing to draw: the area stays empty
    }
    // cornerArea and cornerWipeBox read plain vectors, so the positions are copied here. Entries
    // past pointCount stay zero.
    std::array<Vector, LineDrawerParameters::kMaxPoints> positions{};
    for (int i = 0; i < pointCount; ++i) vertices[i].position = positions[i] = params->points[i];
    // polylineDistance reads each vertex's direction, normal and length, so the vertices must be
    // linked before any band is painted.
    linkPoints(vertices.data(), pointCount);

    const double e = extent();
    area = cornerArea(positions.data(), pointCount, e, output);
    if (area.isEmpty()) return;
    // The wipe box reaches e + 0.5, half a pixel past the line's extent, and it follows the
    // rotation and both flips.
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(positions.data(), pointCount, params->rotation, e + 0.5, 0.0,
                                                   params->flipX, params->flipY));
}

PF_Err LineDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                           PF_LayerDef* output, LineDrawerParameters* params) {
    return drawInMode<LineFillDrawer, LineStrokeDrawer, LineFillStrokeDrawer>(in_data, suites, bpc, input, output,
                                                                              params);
}

}  // namespace Drawer
