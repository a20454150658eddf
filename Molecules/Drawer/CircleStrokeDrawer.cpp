#include "Drawer/CircleStrokeDrawer.h"

#include <cmath>

namespace Drawer {

template <typename Pixel>
PF_Err CircleStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    const AlphaOf<Pixel> base = Depth::toAlpha(colour.alpha * ring.strokeCap);
    const double* adx2Of = params->columnOffsetsSquared.data();
    const double outerBand = ring.r - 0.5;  // beyond it: the outer stroke
    withBlend<Pixel>(params->blendIndex, [&](auto blend) {
        const Painter<Pixel, decltype(blend)> painter(blend, wipeFunc);
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* row = rowOf<Pixel>(*output, y);
            const double ady = std::fabs(y - params->center.y);
            const double ady2 = ady * ady;
            for (int x = band.left; x < band.right; ++x) {
                Pixel& dst = row[x];
                if (skipped(dst)) continue;
                const double d2 = adx2Of[x - area.left] + ady2;
                if (d2 < ring.strokeInnerReject || d2 > ring.strokeOuterReject) continue;
                const double d = std::sqrt(d2);
                double alpha;
                if (ring.thin) {
                    alpha = ramp(ring.outerStroke - d) * base * ramp(d - ring.innerStroke);
                } else if (d > outerBand) {
                    alpha = ramp(ring.outerStroke - d) * base * ramp(d - ring.r);
                } else if (d < ring.holeOuter) {
                    alpha = ramp(ring.h - d) * base * ramp(d - ring.innerStroke);
                } else {
                    continue;  // the ring's body
                }
                painter.paint(dst, x, y, colour, Depth::toAlpha(alpha));
            }
        }
    });
    return PF_Err_NONE;
}

template PF_Err CircleStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
