#include "Drawer/CircleWipingFillStrokeDrawer.h"

#include <cmath>

#include "Drawer/ArcCoverage.h"

namespace Drawer {

// No shortcut for a fully covered fill here.
template <typename Pixel>
PF_Err CircleWipingFillStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Pixel fill = sourcePixel<Pixel>(params->fillColor);
    const Pixel stroke = sourcePixel<Pixel>(params->strokeColor);
    const float opacity = params->fillColor.alpha;
    const double* dxOf = params->columnOffsets.data();
    const double* dx2Of = params->columnOffsetsSquared.data();
    withBlend<Pixel>(params->blendIndex, [&](auto blend) {
        const Painter<Pixel, decltype(blend)> painter(blend, wipeFunc);
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* row = rowOf<Pixel>(*output, y);
            const double dy = y - params->center.y;
            const double ady2 = dy * dy;
            for (int x = band.left; x < band.right; ++x) {
                Pixel& dst = row[x];
                if (skipped(dst)) continue;
                const double dx = dxOf[x - area.left];
                const double d2 = dx2Of[x - area.left] + ady2;
                if (d2 < ring.strokeInnerReject || d2 > ring.strokeOuterReject) continue;
                const FillStrokeCoverage coverage = arcFillStrokeCoverage(ring, arc, dx, dy, std::sqrt(d2));
                const Pixel combined = combineFillStroke(fill, stroke, coverage.fill, coverage.stroke, opacity);
                painter.paint(dst, x, y, combined, combined.alpha);
            }
        }
    });
    return PF_Err_NONE;
}

template PF_Err CircleWipingFillStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingFillStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingFillStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
