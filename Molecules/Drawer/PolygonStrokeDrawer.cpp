/*
 * Paints the stroke bands of a whole polygon or star in one colour. For each pixel forEachPixel
 * locates, strokeBands' coverage is scaled by the cut-off factor and by the colour's alpha, which
 * has already been faded by strokeAlpha.
 */
#include "Drawer/PolygonStrokeDrawer.h"

#include <algorithm>

namespace Drawer {

template <typename Pixel>
PF_Err PolygonStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    const AlphaOf<Pixel> base = Depth::toAlpha(colour.alpha * strokeAlpha);
    forEachPixel<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, const Frame& f) {
        const double coverage = f.q * strokeBands(f);
        painter.paint(dst, x, y, colour, Depth::toAlpha(base * coverage));
    });
    return PF_Err_NONE;
}

template PF_Err PolygonStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
