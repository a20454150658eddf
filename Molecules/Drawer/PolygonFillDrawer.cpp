/*
 * Fills a polygon or star band by band. A pixel's coverage is its frame's q times the ramp of its
 * depth inside the outer edge of its sector. The result scales the fill alpha, which is already
 * multiplied by ringAlpha.
 */
#include "Drawer/PolygonFillDrawer.h"

namespace Drawer {

template <typename Pixel>
PF_Err PolygonFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    const AlphaOf<Pixel> base = Depth::toAlpha(colour.alpha * ringAlpha);
    forEachPixel<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, const Frame& f) {
        double coverage = f.q * ramp(inside(outerEdges[f.edge], f.dx, f.dy));
        // Negated, so the ramp is 0 inside the hole and rises past the hole's edge.
        if (hasHole) coverage *= ramp(-inside(innerEdges[f.edge], f.dx, f.dy));
        painter.paint(dst, x, y, colour, Depth::toAlpha(base * coverage));
    });
    return PF_Err_NONE;
}

template PF_Err PolygonFillDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonFillDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonFillDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
