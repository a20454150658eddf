#include "Drawer/RectangleFillStrokeDrawer.h"

#include <algorithm>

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
    walkBand<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, [&](int y, RowSpan& span) {
        const Row row = rowAt(y);
        narrow(span, row, reach);
        return [&, row, y](Pixel& dst, int x, const auto& painter) {
            const Local p = localAt(row, x);
            const double F = box(p, halfSize, 0.0) * thinFill;
            const double S = box(p, halfSize, width) * thinStroke;
            if (F == 0.0 && S == 0.0) return;
            const Pixel combined = fillOverStroke(F, S);
            painter.paint(dst, x, y, combined, combined.alpha);
        };
    });
    return PF_Err_NONE;
}

template PF_Err RectangleFillStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleFillStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err RectangleFillStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
