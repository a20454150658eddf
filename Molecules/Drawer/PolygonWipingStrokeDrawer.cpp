/*
 * Paints the stroke of a sector for the flat wiping drawer. Inside the sweep, the outline and hole
 * bands are scaled by the sweep grade and the cut-off. Where a pixel lies partly or wholly outside
 * the sweep, the nearer cut line's cap is added with the face flag set.
 */
#include "Drawer/PolygonWipingStrokeDrawer.h"

namespace Drawer {

template <typename Pixel>
PF_Err PolygonWipingStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    const AlphaOf<Pixel> base = Depth::toAlpha(colour.alpha * strokeAlpha);
    forEachPixel<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, const Frame& f) {
        const SectorPosition sector = sectorAt(f);
        double coverage = f.q * sector.coverage * strokeBands(f);
        const double outside = 1.0 - sector.coverage;
        // A pixel straddling a cut gets both parts: at sector coverage 0.3, the bands count 0.3
        // and the cap 0.7.
        if (outside > 0.0) coverage += outside * cap(*this, f, sector.cut, true);
        painter.paint(dst, x, y, colour, Depth::toAlpha(base * coverage));
    });
    return PF_Err_NONE;
}

template PF_Err PolygonWipingStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonWipingStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonWipingStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
