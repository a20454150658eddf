#include "Drawer/QuadrangleFillStrokeDrawer.h"

#include "Drawer/CornerShapes.h"

namespace Drawer {

// The stroke pixel also lies under the inside, where the fill hides it.
template <typename Pixel>
PF_Err QuadrangleFillStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Pixel fill = sourcePixel<Pixel>(params->fillColor);
    const Pixel stroke = sourcePixel<Pixel>(params->strokeColor);
    const float opacity = params->fillColor.alpha;
    walkBand<Pixel>(*output, band, params->blendIndex, skipOpaque, wipeFunc, [&](int y) {
        const Row row = rowAt(y);
        return [&, row, y](Pixel& dst, int x, const auto& painter) {
            const double d = signedDistance<true>(row, x);
            const double F = ramp(-d);
            const double S = ramp(strokeWidth - d);
            if (F == 0.0 && S == 0.0) return;
            const Pixel combined = combineFillStroke(fill, stroke, F, S, opacity);
            painter.paint(dst, x, y, combined, combined.alpha);
        };
    });
    return PF_Err_NONE;
}

template PF_Err QuadrangleFillStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleFillStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleFillStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
