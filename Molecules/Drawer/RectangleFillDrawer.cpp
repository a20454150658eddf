#include "Drawer/RectangleFillDrawer.h"

#include "Drawer/CornerShapes.h"

namespace Drawer {

template <typename Pixel>
PF_Err RectangleFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    const double thin = sizeFactor();
    walkBand<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, [&](int y, RowSpan& span) {
        const Row row = rowAt(y);
        narrow(span, row, 0.0);
        return [&, row, y](Pixel& dst, int x, const auto& painter) {
            const Local p = localAt(row, x);
            const double coverage = ramp(halfSize.x - p.u) * thin * ramp(halfSize.y - p.v);
            painter.paint(dst, x, y, colour, Depth::toAlpha(coverage * colour.alpha));
        };
    });
    return PF_Err_NONE;
}

template PF_Err RectangleFillDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleFillDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleFillDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
