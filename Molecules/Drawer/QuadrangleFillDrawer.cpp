#include "Drawer/QuadrangleFillDrawer.h"

#include "Drawer/CornerShapes.h"

namespace Drawer {

template <typename Pixel>
PF_Err QuadrangleFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    walkBand<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, [&](int y, RowSpan& span) {
        narrow(span, y, 0.5);
        const Row row = rowAt(y);
        return [&, row, y](Pixel& dst, int x, const auto& painter) {
            const double d = signedDistance<false>(row, x);
            painter.paint(dst, x, y, colour, Depth::toAlpha(ramp(-d) * colour.alpha));
        };
    });
    return PF_Err_NONE;
}

template PF_Err QuadrangleFillDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleFillDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleFillDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
