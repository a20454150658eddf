/*
 * Draws fill and stroke together for one quadrangle. Each row is first narrowed to pixels within
 * the stroke's reach of the outline. Each remaining pixel's signed distance (round corners
 * included) then gives a fill coverage F and a stroke coverage S, which FillOverStroke blends into
 * one colour. Where a run of the row is proved fully inside, it is handed over whole and painted
 * with the inside pixel, with no per-pixel work.
 */
#include "Drawer/QuadrangleFillStrokeDrawer.h"

#include <algorithm>
#include <utility>

#include "Drawer/CornerShapes.h"

namespace Drawer {

// The stroke pixel also lies under the inside, where the fill hides it.
template <typename Pixel>
PF_Err QuadrangleFillStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const FillOverStroke<Pixel> fillOverStroke(params->fillColor, params->strokeColor, params->fillColor.alpha);
    // A negative stroke width counts as zero, so the span still keeps the fill's own half-pixel
    // rim.
    const double reach = std::max(strokeWidth, 0.0) + 0.5;
    const FullPixel<Pixel> inside = fillOverStroke.insidePixel();
    walkBandWithFullRuns<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, inside, [&](int y, RowSpan& span) {
        narrow(span, y, reach);
        const Row row = rowAt(y);
        const auto shade = [&, row, y](Pixel& dst, int x, const auto& painter) {
            const double d = signedDistance<true>(row, x);
            const double F = ramp(-d);
            const double S = ramp(strokeWidth - d);
            // With neither coverage there is nothing to blend, and the destination pixel stays as
            // it was.
            if (F == 0.0 && S == 0.0) return;
            const Pixel combined = fillOverStroke(F, S);
            painter.paint(dst, x, y, combined, combined.alpha);
        };
        // The full-run proof is handed over as a callable, so FillOverStroke decides whether it is
        // computed at all.
        return std::make_pair(shade, fillOverStroke.fullRun(span, [&] { return fullRun(row, span); }));
    });
    return PF_Err_NONE;
}

template PF_Err QuadrangleFillStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleFillStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleFillStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
