#include "Drawer/QuadrangleFillDrawer.h"

#include <utility>

#include "Drawer/CornerShapes.h"

namespace Drawer {

// The row's widest run of fully covered pixels gets the full alpha as one span.
template <typename Pixel>
PF_Err QuadrangleFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    const FullPixel<Pixel> full{colour, Depth::toAlpha(1.0 * colour.alpha)};
    walkBandWithFullRuns<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, full, [&](int y, RowSpan& span) {
        narrow(span, y, 0.5);
        const Row row = rowAt(y);
        const auto shade = [&, row, y](Pixel& dst, int x, const auto& painter) {
            const double d = signedDistance<false>(row, x);
            painter.paint(dst, x, y, colour, Depth::toAlpha(ramp(-d) * colour.alpha));
        };
        return std::make_pair(shade, fullRun<false>(row, span));
    });
    return PF_Err_NONE;
}

template PF_Err QuadrangleFillDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleFillDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleFillDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
