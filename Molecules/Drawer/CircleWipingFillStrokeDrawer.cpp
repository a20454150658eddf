#include "Drawer/CircleWipingFillStrokeDrawer.h"

#include <algorithm>
#include <cmath>

namespace Drawer {

CircleWipingFillStrokeDrawer::CircleWipingFillStrokeDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites,
                                                           Orvane::Bpc bpc, PF_LayerDef* input,
                                                           PF_LayerDef* output, CircleDrawerParameters* params)
    : PixelLoops(in_data, suites, bpc, input, output, params), arc(in_data, *params, radius) {
    cacheColumns(Offsets::Signed);
}

// The arc's fill over its circular stroke, plus one-sided edge bands outside the straight edges (the fill covers
// their inner side). No shortcut for a fully covered fill here.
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
                const double d = std::sqrt(d2);
                const CircleArc::Position position = arc.at(dx, dy, d);
                const double q = position.e < 0.0 ? 0.0 : std::min(1.0, position.e);
                const double F = ring.fillCap * q * ramp(ring.r - d) * ramp(d - ring.h);
                double edge = 0.0;
                if (1.0 - q > 0.0) {
                    const CircleArc::EdgeFrame frame = arc.edgeFrame(position, dx, dy);
                    edge = (1.0 - q) * ramp(ring.outerStroke - d) * ramp(frame.t - ring.innerStroke) *
                           ramp(ring.w - frame.n);
                }
                const double S =
                    ring.strokeCap *
                    std::clamp(q * ramp(ring.outerStroke - d) * ramp(d - ring.innerStroke) + edge, 0.0, 1.0);
                const Pixel combined = combineFillStroke(fill, stroke, F, S, opacity);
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
