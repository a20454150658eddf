#include "Drawer/TriangleFillDrawer.h"

#include "Drawer/CornerShapes.h"

namespace Drawer {

template <typename Pixel>
PF_Err TriangleFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    walkBand<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, [&](int y, RowSpan& span) {
        const Row row = rowAt(y);
        narrow(span, row, false);
        return [&, row, y](Pixel& dst, int x, const auto& painter) {
            painter.paint(dst, x, y, colour, Depth::toAlpha(inner(row, x) * colour.alpha));
        };
    });
    return PF_Err_NONE;
}

template PF_Err TriangleFillDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleFillDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleFillDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
