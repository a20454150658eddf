#include "Drawer/TriangleFillStrokeDrawer.h"

#include <utility>

#include "Drawer/CornerShapes.h"

namespace Drawer {

// The stroke pixel also lies under the inside, so fill and stroke meet without a gap.
template <typename Pixel>
PF_Err TriangleFillStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const FillOverStroke<Pixel> fillOverStroke(params->fillColor, params->strokeColor, params->fillColor.alpha);
    const double thin = strokeFactor();
    // A stroke of negative width counts for nothing and its outer triangle lies inside the fill.
    const bool strokeReachesFurther = !(strokeWidth < 0.0);
    const FullPixel<Pixel> inside = fillOverStroke.insidePixel();
    walkBandWithFullRuns<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, inside, [&](int y, RowSpan& span) {
        const Row row = rowAt(y);
        narrow(span, row, strokeReachesFurther);
        const auto shade = [&, row, y](Pixel& dst, int x, const auto& painter) {
            const double F = inner(row, x);
            const double S = outer(row, x) * thin;
            if (F == 0.0 && S == 0.0) return;
            const Pixel combined = fillOverStroke(F, S);
            painter.paint(dst, x, y, combined, combined.alpha);
        };
        return std::make_pair(shade, fillOverStroke.fullRun(span, [&] {
            return fullRun(row, span, [&](int x) { return inner(row, x) == 1.0; });
        }));
    });
    return PF_Err_NONE;
}

template PF_Err TriangleFillStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleFillStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleFillStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
