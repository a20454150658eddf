/*
 * Fills the triangle, shading each pixel by the product of its three edge ramps and handing the
 * columns at coverage exactly 1 to the walker as one full-alpha run per row.
 */
#include "Drawer/TriangleFillDrawer.h"

#include <utility>

#include "Drawer/CornerShapes.h"

namespace Drawer {

// The pixels the triangle covers fully (coverage exactly 1) get the full alpha as one span per row.
template <typename Pixel>
PF_Err TriangleFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    // A fully covered pixel takes the colour's own alpha, the opacity written by the constructor.
    const FullPixel<Pixel> full{colour, Depth::toAlpha(1.0 * colour.alpha)};
    walkBandWithFullRuns<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, full, [&](int y, RowSpan& span) {
        // The row terms are computed once per row, and the shade lambda copies them and y.
        const Row row = rowAt(y);
        narrow(span, row, false);
        const auto shade = [&, row, y](Pixel& dst, int x, const auto& painter) {
            painter.paint(dst, x, y, colour, Depth::toAlpha(inner(row, x) * colour.alpha));
        };
        // The exact test keeps a partly covered pixel out of the full run.
        return std::make_pair(shade, fullRun(row, span, [&](int x) { return inner(row, x) == 1.0; }));
    });
    return PF_Err_NONE;
}

// One instantiation for each pixel depth the host can ask for.
template PF_Err TriangleFillDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleFillDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleFillDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
