#include "Drawer/CircleWipingStrokeDrawer.h"

#include <cmath>

#include "Drawer/ArcCoverage.h"

namespace Drawer {

template <typename Pixel>
PF_Err CircleWipingStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    const AlphaOf<Pixel> base = Depth::toAlpha(colour.alpha * ring.strokeCap);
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
                const double coverage = arcStrokeCoverage(ring, arc, dx, dy, std::sqrt(d2));
                painter.paint(dst, x, y, colour, Depth::toAlpha(coverage * base));
            }
        }
    });
    return PF_Err_NONE;
}

template PF_Err CircleWipingStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
