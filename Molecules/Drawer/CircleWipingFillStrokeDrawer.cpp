/*
 * Draws an arc's fill over its strokes straight onto the output. Each pixel that passes the
 * stroke's inner and outer squared-distance rejects gets its fill and stroke coverage from
 * arcFillStrokeCoverage. That pair is then combined into one pixel and painted.
 */
#include "Drawer/CircleWipingFillStrokeDrawer.h"

#include <cmath>

#include "Drawer/ArcCoverage.h"

namespace Drawer {

// No shortcut for a fully covered fill here.
template <typename Pixel>
PF_Err CircleWipingFillStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Pixel fill = sourcePixel<Pixel>(params->fillColor);
    const Pixel stroke = sourcePixel<Pixel>(params->strokeColor);
    // The fill colour's alpha is passed as the opacity of the combined pixel and not as a cap.
    const float opacity = params->fillColor.alpha;
    forEachRingPixel<Pixel>(
        band, ring.strokeInnerReject, ring.strokeOuterReject,
        [&](const auto& painter, Pixel& dst, int x, int y, double dx, double dy, double d2) {
            const FillStrokeCoverage coverage = arcFillStrokeCoverage(ring, arc, dx, dy, std::sqrt(d2));
            const Pixel combined = combineFillStroke(fill, stroke, coverage.fill, coverage.stroke, opacity);
            // The combined pixel's own alpha is used as the paint alpha, so no separate cap is
            // applied here.
            painter.paint(dst, x, y, combined, combined.alpha);
        });
    return PF_Err_NONE;
}

// Explicit instances for the three pixel depths.
template PF_Err CircleWipingFillStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingFillStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingFillStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
