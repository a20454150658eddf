/*
 * Draws only the stroke band around a quadrangle. Each row is narrowed to the stroke's reach from
 * the outline. Each pixel's alpha is then the stroke alpha times an outer fade, ramp(strokeWidth -
 * d), and an inner fade, ramp(d).
 */
#include "Drawer/QuadrangleStrokeDrawer.h"

#include <algorithm>

#include "Drawer/CornerShapes.h"

namespace Drawer {

// Anti-aliased on both sides of the band; from half a pixel inside the outline the pixel is left.
template <typename Pixel>
PF_Err QuadrangleStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    // With strokeWidth 3 the span keeps pixels up to 3.5 away; a negative width still keeps half a
    // pixel.
    const double reach = std::max(strokeWidth, 0.0) + 0.5;
    walkBand<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, [&](int y, RowSpan& span) {
        narrow(span, y, reach);
        const Row row = rowAt(y);
        return [&, row, y](Pixel& dst, int x, const auto& painter) {
            const double d = signedDistance<true>(row, x);
            // The product, not a minimum, of the two fades means a stroke about a pixel wide or
            // less is dimmed by both rims at once.
            painter.paint(dst, x, y, colour, Depth::toAlpha(ramp(strokeWidth - d) * colour.alpha * ramp(d)));
        };
    });
    return PF_Err_NONE;
}

template PF_Err QuadrangleStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
