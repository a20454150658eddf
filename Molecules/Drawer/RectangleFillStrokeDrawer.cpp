/*
 * Draws a rotated rectangle filled over its stroke band in a single pass per row. Each row is
 * narrowed to the box grown by the stroke's reach. For each pixel, FillOverStroke merges the fill
 * coverage F (the box at half size) and the stroke coverage S (the box grown by the stroke width),
 * with the fill on top. The columns where the fill alone is exactly 1 can be handed to the walk as
 * a run of the precomputed inside pixel.
 */
#include "Drawer/RectangleFillStrokeDrawer.h"

#include <algorithm>
#include <utility>

#include "Drawer/CornerShapes.h"

namespace Drawer {

// The stroke pixel also lies under the inside, where the fill hides it.
template <typename Pixel>
PF_Err RectangleFillStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const FillOverStroke<Pixel> fillOverStroke(params->fillColor, params->strokeColor, params->fillColor.alpha);
    const double thinFill = sizeFactor();
    const double thinStroke = strokeFactor();
    const double width = params->strokeWidth;
    // Where the stroke counts (a positive width) it reaches beyond the fill.
    const double reach = std::max(width, 0.0);
    const FullPixel<Pixel> inside = fillOverStroke.insidePixel();
    walkBandWithFullRuns<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, inside, [&](int y, RowSpan& span) {
        const Row row = rowAt(y);
        // Narrowing uses the clamped reach, so a negative stroke width never shrinks the span
        // below the fill's own box.
        narrow(span, row, reach);
        const auto fill = [&, row](int x) { return box(localAt(row, x), halfSize, 0.0) * thinFill; };
        const auto shade = [&, row, fill, y](Pixel& dst, int x, const auto& painter) {
            const double F = fill(x);
            // S uses the signed width as given; only the narrowing above clamps it at zero.
            const double S = box(localAt(row, x), halfSize, width) * thinStroke;
            // Pixels outside both boxes leave the destination untouched instead of painting a
            // zero-alpha pixel.
            if (F == 0.0 && S == 0.0) return;
            const Pixel combined = fillOverStroke(F, S);
            painter.paint(dst, x, y, combined, combined.alpha);
        };
        // fillOverStroke.fullRun receives the span and a lambda that finds the run where the fill
        // alone is exactly 1. What it returns is the run the walk paints with the inside pixel.
        return std::make_pair(shade, fillOverStroke.fullRun(span, [&] {
            return fullRun(row, span, [&](int x) { return fill(x) == 1.0; });
        }));
    });
    return PF_Err_NONE;
}

template PF_Err RectangleFillStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleFillStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleFillStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
