/*
 * Builds the geometry every flat triangle leaf reads. The constructor writes the opacity into both
 * colours, grows the triangle by the stroke width, turns both triangles counter-clockwise, and
 * sets the wipe, the pixel area and whether rows may be narrowed. A leaf then calls `rowAt` once
 * per row, `narrow` to trim that row's span, and `inner` or `outer` per pixel. `execute` only
 * dispatches to the leaf for the draw mode.
 */
#include "Drawer/TriangleDrawer.h"

#include <algorithm>
#include <optional>

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerShapes.h"
#include "Drawer/TriangleFillDrawer.h"
#include "Drawer/TriangleFillStrokeDrawer.h"
#include "Drawer/TriangleOutline.h"
#include "Drawer/TriangleStrokeDrawer.h"

namespace Drawer {

TriangleDrawer::TriangleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                               PF_LayerDef* output, TriangleDrawerParameters* params)
    : DrawerBase(in_data, suites, bpc, input, output, params),
      strokeWidth(params->strokeWidth),
      corners(params->points) {
    // The leaves read the opacity from these alphas, so the block is changed in place before any
    // leaf runs.
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);

    const std::optional<TriangleCorners> grown = grownTriangle(corners, strokeWidth);
    // A triangle of (almost) no area stops here: `narrowable` stays false and the wipe, area and
    // edge data are not set.
    if (!grown) return;
    grownCorners = *grown;
    // Corners 1 and 2 are swapped in both triangles together, so grownCorners[i] stays the scaled
    // image of corners[i].
    directions = orientCounterClockwise(corners, grownCorners);
    for (std::size_t j = 0; j < slopes.size(); ++j) slopes[j] = EdgeSlope(directions[j].y);

    // A negative stroke width grows nothing: its shrunken outline would cut into the fill.
    const bool grows = params->drawMode != kFillMode && !(strokeWidth < 0.0);
    // In fill mode only the triangle itself can cover, so the wipe box and the pixel area follow
    // it rather than the larger stroke outline.
    const std::array<Vector, 3>& outline = grows ? grownCorners : corners;
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(outline.data(), outline.size(), params->rotation, 0.0, 0.5,
                                                   params->flipX, params->flipY));
    area = cornerArea(outline.data(), outline.size(), 0.0, output);
    const auto fits = [](const Vector& c) { return RowSpan::fits({c.x, c.y}); };
    // Narrowing is used only when all six corners fit RowSpan's range; otherwise `narrow` leaves
    // every span as it is.
    narrowable = std::all_of(corners.begin(), corners.end(), fits) &&
                 std::all_of(grownCorners.begin(), grownCorners.end(), fits);
}

// For edge direction (1, 0) through a corner at y = 10, row 4 gives 1 × (10 − 4) = 6; the x part
// is added per pixel in `edgeRamps`.
TriangleDrawer::Row TriangleDrawer::rowAt(int y) const {
    Row row;
    for (std::size_t j = 0; j < corners.size(); ++j) {
        row.inner[j] = directions[j].x * (corners[j].y - y);
        row.outer[j] = directions[j].x * (grownCorners[j].y - y);
    }
    return row;
}

// Each edge function is written as a constant, terms[j] − u.y Q.x, plus slope u.y times x, and
// passed to `require` with −0.5 as its limit.
void TriangleDrawer::narrow(RowSpan& span, const Row& row, bool grown) const {
    if (!narrowable) return;
    const std::array<double, 3>& terms = grown ? row.outer : row.inner;
    const std::array<Vector, 3>& bases = grown ? grownCorners : corners;
    for (std::size_t j = 0; j < corners.size(); ++j) {
        span.require(terms[j] - directions[j].y * bases[j].x, slopes[j], -0.5);
    }
}

// A width of 0.4 gives 0.4, a width of 3 gives 1, and a width of −2 gives 0.
double TriangleDrawer::strokeFactor() const { return strokeWidth < 0.0 ? 0.0 : std::min(1.0, strokeWidth); }

PF_Err TriangleDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                               PF_LayerDef* output, TriangleDrawerParameters* params) {
    return drawInMode<TriangleFillDrawer, TriangleStrokeDrawer, TriangleFillStrokeDrawer>(in_data, suites, bpc,
                                                                                         input, output, params);
}

}  // namespace Drawer
