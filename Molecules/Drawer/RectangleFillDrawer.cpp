/*
 * Fills a rotated rectangle one row band at a time. Each row is first narrowed to the columns the
 * rectangle can reach. The columns where coverage is exactly 1 go to the walk as one run of the
 * full-alpha pixel. The other columns are shaded per pixel with coverage times the thinness
 * factor.
 */
#include "Drawer/RectangleFillDrawer.h"

#include <utility>

#include "Drawer/CornerShapes.h"

namespace Drawer {

// The pixels the rectangle covers fully (coverage exactly 1) get the full alpha as one span per row.
template <typename Pixel>
PF_Err RectangleFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    const double thin = sizeFactor();
    // This full pixel must match what shade paints at coverage 1, which is why the full-run test
    // compares coverage with exactly 1.0.
    const FullPixel<Pixel> full{colour, Depth::toAlpha(1.0 * colour.alpha)};
    walkBandWithFullRuns<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, full, [&](int y, RowSpan& span) {
        const Row row = rowAt(y);
        // With a growth of 0 the span is narrowed to the unstroked box only.
        narrow(span, row, 0.0);
        const auto coverage = [&, row](int x) {
            const Local p = localAt(row, x);
            // Coverage is the product of the two edge ramps and the thinness factor, so the full
            // test passes only where that whole product is exactly 1.
            return ramp(halfSize.x - p.u) * thin * ramp(halfSize.y - p.v);
        };
        const auto shade = [&, coverage, y](Pixel& dst, int x, const auto& painter) {
            painter.paint(dst, x, y, colour, Depth::toAlpha(coverage(x) * colour.alpha));
        };
        return std::make_pair(shade, fullRun(row, span, [&](int x) { return coverage(x) == 1.0; }));
    });
    return PF_Err_NONE;
}

template PF_Err RectangleFillDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleFillDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleFillDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
