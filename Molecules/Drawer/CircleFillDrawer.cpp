#include "Drawer/CircleFillDrawer.h"

#include <cmath>

namespace Drawer {

// Pixels wholly inside the ring (by the inner square and the hole's outer edge, on |dx| and |dy| apart) and
// wholly in the hole (by the hole square) are decided without a square root; the runs of a row that the fill
// covers fully are painted with the full alpha without any per-pixel coverage work, and the columns beyond the
// fill's reach are not visited.
template <typename Pixel>
PF_Err CircleFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    const AlphaOf<Pixel> base = Depth::toAlpha(colour.alpha * ring.fillCap);
    const double* adxOf = params->columnOffsets.data();
    const double* adx2Of = params->columnOffsetsSquared.data();
    withBlend<Pixel>(params->blendIndex, [&](auto blend) {
        const Painter<Pixel, decltype(blend)> painter(blend, wipeFunc);
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* row = rowOf<Pixel>(*output, y);
            const double ady = std::fabs(y - params->center.y);
            const double ady2 = ady * ady;
            const bool rowInside = ady < ring.innerSquare && ady > ring.holeOuter;
            const bool rowInHole = ady < ring.holeSquare;
            const auto pixels = [&](int begin, int end) {
                for (int x = begin; x < end; ++x) {
                    Pixel& dst = row[x];
                    if (skipped(dst)) continue;
                    const double adx = adxOf[x - area.left];
                    if (rowInHole && adx < ring.holeSquare) continue;
                    if (rowInside && adx < ring.innerSquare && adx > ring.holeOuter) {
                        painter.paint(dst, x, y, colour, base);
                        continue;
                    }
                    const double d2 = adx2Of[x - area.left] + ady2;
                    if (d2 > ring.fillReject) continue;
                    const double d = std::sqrt(d2);
                    painter.paint(dst, x, y, colour, Depth::toAlpha(ramp(ring.r - d) * base * ramp(d - ring.h)));
                }
            };
            const ColumnRun reached = withinReject(ady2, ring.fillReject, band.left, band.right);
            // The next row covers about the same columns: its pixels are fetched while this row is drawn.
            if (y + 1 < band.bottom) prefetchPixels<Pixel>(*output, y + 1, reached.begin, reached.end);
            splitAtFullRuns(ady2, reached.begin, reached.end, pixels, [&](int begin, int end) {
                painter.paintRun(row, begin, end, y, colour, base, skipOpaque);
            });
        }
    });
    return PF_Err_NONE;
}

template PF_Err CircleFillDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleFillDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleFillDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
