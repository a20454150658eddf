#include "Drawer/PolygonFillStrokeDrawer.h"

#include "Drawer/CornerShapes.h"

namespace Drawer {

// The stroke covers the shape grown by its width; the fill laid over it hides it inside.
template <typename Pixel>
PF_Err PolygonFillStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const FillOverStroke<Pixel> fillOverStroke(params->fillColor, params->strokeColor, params->fillColor.alpha);
    forEachPixel<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, const Frame& f) {
        const RingCoverage ring = ringCoverage(f, f.q);
        const Pixel combined = fillOverStroke(ringAlpha * ring.fill, strokeAlpha * ring.stroke);
        painter.paint(dst, x, y, combined, combined.alpha);
    });
    return PF_Err_NONE;
}

template PF_Err PolygonFillStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonFillStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonFillStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
