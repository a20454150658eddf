/*
 * Draws an arc's strokes straight onto the output. Every pixel that passes the ring's stroke
 * reject bounds gets its coverage from arcStrokeCoverage. That coverage is scaled by the stroke
 * alpha, which is capped by ring.strokeCap.
 */
#include "Drawer/CircleWipingStrokeDrawer.h"

#include <cmath>

#include "Drawer/ArcCoverage.h"

namespace Drawer {

template <typename Pixel>
PF_Err CircleWipingStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    // The cap is applied once per band, so each pixel only multiplies its coverage by base.
    const AlphaOf<Pixel> base = Depth::toAlpha(colour.alpha * ring.strokeCap);
    forEachRingPixel<Pixel>(band, ring.strokeInnerReject, ring.strokeOuterReject,
                            [&](const auto& painter, Pixel& dst, int x, int y, double dx, double dy, double d2) {
                                const double coverage = arcStrokeCoverage(ring, arc, dx, dy, std::sqrt(d2));
                                // Paint is called even when coverage is zero, with a zero alpha.
                                painter.paint(dst, x, y, colour, Depth::toAlpha(coverage * base));
                            });
    return PF_Err_NONE;
}

// Explicit instances for the three pixel depths.
template PF_Err CircleWipingStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
