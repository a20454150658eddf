#include "Drawer/CircleWipingStrokeDrawer.h"

#include <algorithm>
#include <cmath>

namespace Drawer {

CircleWipingStrokeDrawer::CircleWipingStrokeDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                                   PF_LayerDef* input, PF_LayerDef* output,
                                                   CircleDrawerParameters* params)
    : PixelLoops(in_data, suites, bpc, input, output, params), arc(in_data, *params, radius) {
    cacheColumns(Offsets::Signed);
}

// Inside the arc (q = 1) the Stroke leaf's circular bands; beyond a straight edge (q = 0) a band of the stroke
// width outside that edge, from the inner stroke radius to the outer one; mixed by q across the angular ramp.
template <typename Pixel>
PF_Err CircleWipingStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    const AlphaOf<Pixel> base = Depth::toAlpha(colour.alpha * ring.strokeCap);
    const double* dxOf = params->columnOffsets.data();
    const double* dx2Of = params->columnOffsetsSquared.data();
    const double outerBand = ring.r - 0.5;
    const double w = ring.w;
    // Circular bands of the Stroke leaf, without its base alpha.
    const auto circular = [&](double d) {
        if (ring.thin) return ramp(ring.outerStroke - d) * ramp(d - ring.innerStroke);
        if (d > outerBand) return ramp(ring.outerStroke - d) * ramp(d - ring.r);
        if (d < ring.holeOuter) return ramp(ring.h - d) * ramp(d - ring.innerStroke);
        return 0.0;
    };
    // Within the ring's body the edge band is cut at the edge line; elsewhere only its outer side is limited.
    const auto edgeBand = [&](const CircleArc::Position& position, const CircleArc::EdgeFrame& edge) {
        const bool cut = position.side2 ? edge.t > ring.holeOuter && (edge.t < w || edge.t < outerBand)
                                        : ring.holeOuter < edge.t && edge.t < outerBand;
        return cut ? ramp(w - edge.n) * ramp(edge.n) : ramp(w - edge.n);
    };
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
                double E = 0.0;
                if (1.0 - q > 0.0) {
                    const CircleArc::EdgeFrame edge = arc.edgeFrame(position, dx, dy);
                    E = (1.0 - q) * ramp(ring.outerStroke - d) * ramp(edge.t - ring.innerStroke) *
                        edgeBand(position, edge);
                }
                painter.paint(dst, x, y, colour, Depth::toAlpha((q * circular(d) + E) * base));
            }
        }
    });
    return PF_Err_NONE;
}

template PF_Err CircleWipingStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
