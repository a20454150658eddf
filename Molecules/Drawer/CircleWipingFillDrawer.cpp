/*
 * Draws the fill of an arc straight onto the output, one band of rows at a time, for 8-bit, 16-bit
 * and float pixels. For each pixel the ring's cheap hole-square and squared-distance rejects run
 * before the arc's angular test. Pixels strictly inside the ring's fully covered square skip the
 * radial ramps.
 */
#include "Drawer/CircleWipingFillDrawer.h"

#include <cmath>

namespace Drawer {

// The Fill leaf's ring coverage times the angular coverage q, which ramps over one pixel inside the straight edges.
template <typename Pixel>
PF_Err CircleWipingFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    // The fill colour's alpha is capped by ring.fillCap and converted once per band, so each pixel
    // only multiplies it by its coverage.
    const AlphaOf<Pixel> base = Depth::toAlpha(colour.alpha * ring.fillCap);
    // Both offset tables are indexed from area.left, so every column of the band must lie within
    // area.
    const double* dxOf = params->columnOffsets.data();
    const double* dx2Of = params->columnOffsetsSquared.data();
    withBlend<Pixel>(params->blendIndex, [&](auto blend) {
        const Painter<Pixel, decltype(blend)> painter(blend, wipeFunc);
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* row = rowOf<Pixel>(*output, y);
            const double dy = y - params->center.y;
            const double ady = std::fabs(dy);
            const double ady2 = dy * dy;
            // These row terms are computed once per row and take effect only when combined with
            // the matching column test below.
            const bool rowInside = ady < ring.innerSquare && ady > ring.holeOuter;
            const bool rowInHole = ady < ring.holeSquare;
            for (int x = band.left; x < band.right; ++x) {
                Pixel& dst = row[x];
                if (skipped(dst)) continue;
                const double dx = dxOf[x - area.left];
                const double adx = std::fabs(dx);
                // A pixel inside the hole square on both axes lies in the hole, so it returns
                // before any distance is computed.
                if (rowInHole && adx < ring.holeSquare) continue;
                const double d2 = dx2Of[x - area.left] + ady2;
                if (d2 > ring.fillReject) continue;
                const double d = std::sqrt(d2);
                const CircleArc::Position position = arc.at(dx, dy, d);
                // A pixel at or beyond the half sweep, or with no edge coverage e, is left
                // untouched.
                if (arc.halfSweep() <= position.delta || position.e <= 0.0) continue;
                // Clamping e to 1 leaves q below 1 only for the pixel next to a straight edge; for
                // example e = 0.4 gives q = 0.4.
                const double q = position.e > 1.0 ? 1.0 : position.e;
                // When both axes lie strictly between the hole's outer edge and the inner square,
                // ring coverage is full and the ramps on r - d and d - h are skipped.
                const bool inside = rowInside && adx < ring.innerSquare && adx > ring.holeOuter;
                const AlphaOf<Pixel> alpha =
                    inside ? Depth::toAlpha(q * base)
                           : Depth::toAlpha(q * base * ramp(ring.r - d) * ramp(d - ring.h));
                painter.paint(dst, x, y, colour, alpha);
            }
        }
    });
    return PF_Err_NONE;
}

// Explicit instances for the three pixel depths.
template PF_Err CircleWipingFillDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingFillDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingFillDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
