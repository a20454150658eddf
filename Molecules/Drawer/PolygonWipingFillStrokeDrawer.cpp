/*
 * Paints the filled sector over its stroke for the flat wiping drawer. For each located pixel,
 * sectorAt grades the sweep and ringCoverage gives the fill and stroke scaled by that grade and
 * the cut-off. The part outside the sweep adds the cut line's cap to the stroke before
 * FillOverStroke blends the two colours.
 */
#include "Drawer/PolygonWipingFillStrokeDrawer.h"

#include <algorithm>

#include "Drawer/CornerShapes.h"

namespace Drawer {

// The stroke covers the sector grown by its width plus the cut lines' caps; the fill laid over it hides it inside.
template <typename Pixel>
PF_Err PolygonWipingFillStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const FillOverStroke<Pixel> fillOverStroke(params->fillColor, params->strokeColor, params->fillColor.alpha);
    forEachPixel<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, const Frame& f) {
        const SectorPosition sector = sectorAt(f);
        const RingCoverage ring = ringCoverage(f, f.q * sector.coverage);
        const double outside = 1.0 - sector.coverage;
        // A pixel fully inside the sweep skips the cap. A pixel half across the cut gets half of
        // the ring and half of the cap.
        const double capped = outside > 0.0 ? outside * cap(*this, f, sector.cut, false) : 0.0;
        // The ring stroke and the cap overlap near the cut, so their sum is clamped to 1 before
        // strokeAlpha fades it.
        const Pixel combined = fillOverStroke(ring.fill * ringAlpha, strokeAlpha * std::clamp(ring.stroke + capped, 0.0, 1.0));
        painter.paint(dst, x, y, combined, combined.alpha);
    });
    return PF_Err_NONE;
}

template PF_Err PolygonWipingFillStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonWipingFillStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonWipingFillStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
