#include "Drawer/QuadrangleFillDrawer.h"

#include <tuple>

#include "Drawer/CornerShapes.h"

namespace Drawer {

// Between the edge zones of a row the fill covers fully or not at all: covered stretches get the full alpha as
// one span, the others are left without any per-pixel work.
template <typename Pixel>
PF_Err QuadrangleFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    const FullPixel<Pixel> full{colour, Depth::toAlpha(1.0 * colour.alpha)};
    Row row;  // the current row's terms, which the row's shade and inside test read
    walkBandByZones<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, full, [&](int y, RowSpan& span) {
        row = rowAt(y);
        const auto shade = [&, y](Pixel& dst, int x, const auto& painter) {
            const double d = fillDistance(row, x);
            painter.paint(dst, x, y, colour, Depth::toAlpha(ramp(-d) * colour.alpha));
        };
        return std::make_tuple(shade, fillZones(row, span), [&](int x) { return inside(row, x); });
    });
    return PF_Err_NONE;
}

template PF_Err QuadrangleFillDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleFillDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleFillDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
