/*
 * Draws the stroke band of a rotated rectangle, one row at a time. Each row is narrowed to the box
 * grown by the stroke width. Each pixel's coverage is the grown box times one minus the inner box,
 * times the stroke thinness factor.
 */
#include "Drawer/RectangleStrokeDrawer.h"

#include "Drawer/CornerShapes.h"

namespace Drawer {

// From half a pixel inside the edge the inner box is 1 and the pixel is left.
template <typename Pixel>
PF_Err RectangleStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    const double thin = strokeFactor();
    const double width = params->strokeWidth;
    // This walk takes no full run, so every column of the narrowed span goes through the shading
    // lambda.
    walkBand<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, [&](int y, RowSpan& span) {
        const Row row = rowAt(y);
        narrow(span, row, width);
        return [&, row, y](Pixel& dst, int x, const auto& painter) {
            const Local p = localAt(row, x);
            // Where both boxes are 1 the product is 0, so only the band between the inner and
            // outer edges gets colour.
            const double coverage = box(p, halfSize, width) * (1.0 - box(p, halfSize, 0.0)) * thin;
            painter.paint(dst, x, y, colour, Depth::toAlpha(coverage * colour.alpha));
        };
    });
    return PF_Err_NONE;
}

template PF_Err RectangleStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
