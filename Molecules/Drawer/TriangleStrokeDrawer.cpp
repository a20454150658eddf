/*
 * Paints the band between the triangle and its grown outline. Each pixel's alpha is the outer
 * coverage times one minus the inner coverage, scaled by the stroke's alpha and its thinness
 * factor.
 */
#include "Drawer/TriangleStrokeDrawer.h"

#include "Drawer/CornerShapes.h"

namespace Drawer {

// From half a pixel inside every edge the inner coverage is 1 and the pixel is left.
template <typename Pixel>
PF_Err TriangleStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    // A negative width makes this 0, so such a stroke paints with zero alpha.
    const double strokeAlpha = colour.alpha * strokeFactor();
    walkBand<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, [&](int y, RowSpan& span) {
        const Row row = rowAt(y);
        // The stroke can reach the outer triangle, so rows are narrowed to it.
        narrow(span, row, true);
        return [&, row, y](Pixel& dst, int x, const auto& painter) {
            const double insideness = inner(row, x);
            if (insideness == 1.0) return;
            // With inner 0.25, outer 1 and strokeAlpha 1, the alpha is 0.75.
            painter.paint(dst, x, y, colour, Depth::toAlpha((1.0 - insideness) * strokeAlpha * outer(row, x)));
        };
    });
    return PF_Err_NONE;
}

template PF_Err TriangleStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
