/*
 * Draws a regular polygon's outline as a line. The constructor has generatePolygonPoints write the
 * outline and the visible stretch into the block. Coverage is bounded by the visible points, while
 * the wipe square covers the whole outline. filterMain paints each band from the distance to that
 * stretch. pixelWork grows with the point count because every sample walks all of the points.
 */
#include "Drawer/LinePolygonDrawer.h"

#include <vector>

#include "Drawer/CornerExtent.h"
#include "Drawer/LinePolygonPoints.h"

namespace Drawer {

LinePolygonDrawer::LinePolygonDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                     PF_LayerDef* output, LineDrawerParameters* params)
    : PixelLoops(in_data, suites, bpc, input, output, params), pointCount(0) {
    // The outline is written into the shared block, so filterMain reads params->visiblePolyline,
    // which the constructor has already filled.
    generatePolygonPoints(in_data, params->center, *params);
    // Undrawable widths set the count to 0, which leaves positions empty for cornerArea.
    pointCount = drawableWidths() ? static_cast<int>(params->visiblePolyline.size()) : 0;

    // Coverage ends within the extent of the visible points, though the wipe box spans the whole outline.
    const double e = extent();
    std::vector<Vector> positions;
    positions.reserve(pointCount);
    for (int i = 0; i < pointCount; ++i) positions.push_back(params->visiblePolyline[i].position);
    area = cornerArea(positions.data(), positions.size(), e, output);
    if (area.isEmpty()) return;
    // With radius 20, width 4 and a stroke of 3 in stroke mode, outline is 2 + 20 + 3 = 25, and
    // the wipe square reaches 25.5 from the centre.
    double outline = halfWidth + params->radius;
    if (params->drawMode != kFillMode) outline += params->strokeWidth;
    wipeFunc = squareWipe(*params, 0.5 + outline);
}

template <typename Pixel>
PF_Err LinePolygonDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const std::int32_t mode = params->drawMode;
    // A mode outside 1..3 returns without painting.
    if (mode != kFillMode && mode != kStrokeMode && mode != kFillStrokeMode) return PF_Err_NONE;
    const LineDrawerParameters::Point* points = params->visiblePolyline.data();
    // points and pointCount both come from the stretch written in the constructor. ScaleColour
    // fades thin bodies through the fill alpha.
    paintLine<Pixel>(band, mode, ThinBody::ScaleColour,
                     [&](int x, int y) { return polylineDistance(points, pointCount, x, y); });
    return PF_Err_NONE;
}

template PF_Err LinePolygonDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err LinePolygonDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err LinePolygonDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

// Returns whatever drawShape returns for this drawer.
PF_Err LinePolygonDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                  PF_LayerDef* output, LineDrawerParameters* params) {
    return drawShape<LinePolygonDrawer>(in_data, suites, bpc, input, output, params);
}

}  // namespace Drawer
