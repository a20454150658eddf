/*
 * Paints a disc or ring together with its strokes, one band of rows at a time. Each pixel between
 * the strokes' squared reject radii gets a fill coverage F and a stroke coverage S from its
 * distance to the centre. It is painted either with the fill alone or with a fill-over-stroke
 * pixel from combineFillStroke. When a solid fill allows it, splitAtFullRuns hands each row's
 * fully covered runs to paintRun and leaves only the remaining columns to the per-pixel loop.
 * Columns are looked up in CircleDrawer's squared-offset cache, indexed from area.left.
 */
#include "Drawer/CircleFillStrokeDrawer.h"

#include <cmath>

namespace Drawer {

// Where the fill covers a pixel fully (F > 0.999999) the fill alone decides it. With a stroke width of 0 or more
// the runs a fill covers fully lie within the strokes' reject radii, so they are painted with that alpha at once.
template <typename Pixel>
PF_Err CircleFillStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel fill = sourcePixel<Pixel>(params->fillColor);
    const Pixel stroke = sourcePixel<Pixel>(params->strokeColor);
    // The drawers write the opacity into the fill colour's alpha, so this passes the opacity to
    // combineFillStroke.
    const float opacity = params->fillColor.alpha;
    const double* adx2Of = params->columnOffsetsSquared.data();
    // Inside a full run F equals fillCap. At or below kSolidFill such pixels would take the
    // combined path, so painting the runs with the fill alone is only right above it.
    const bool fullRunsByFill = ring.w >= 0.0 && ring.fillCap > kSolidFill;
    withBlend<Pixel>(params->blendIndex, [&](auto blend) {
        const Painter<Pixel, decltype(blend)> painter(blend, wipeFunc);
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* row = rowOf<Pixel>(*output, y);
            const double ady = std::fabs(y - params->center.y);
            const double ady2 = ady * ady;
            const auto pixels = [&](int begin, int end) {
                for (int x = begin; x < end; ++x) {
                    Pixel& dst = row[x];
                    if (skipped(dst)) continue;
                    const double d2 = adx2Of[x - area.left] + ady2;
                    // Both fill and stroke lie between the strokes' reject radii, so every pixel
                    // outside them is skipped before the square root.
                    if (d2 < ring.strokeInnerReject || d2 > ring.strokeOuterReject) continue;
                    const double d = std::sqrt(d2);
                    const double F = ring.fillCap * ramp(ring.r - d) * ramp(d - ring.h);
                    if (F > kSolidFill) {
                        painter.paint(dst, x, y, fill, Depth::toAlpha(F * fill.alpha));
                        continue;
                    }
                    // The stroke band spans the whole ring, under the fill as well, and
                    // combineFillStroke lays the fill over it.
                    const double S = ring.strokeCap * ramp(ring.outerStroke - d) * ramp(d - ring.innerStroke);
                    const Pixel combined = combineFillStroke(fill, stroke, F, S, opacity);
                    painter.paint(dst, x, y, combined, combined.alpha);
                }
            };
            if (fullRunsByFill) {
                splitAtFullRuns(ady2, band.left, band.right, pixels, [&](int begin, int end) {
                    // Where both edge ramps are 1, F * fill.alpha reduces to this alpha, so each
                    // run matches what the per-pixel path would give.
                    painter.paintRun(row, begin, end, y, fill, Depth::toAlpha(ring.fillCap * fill.alpha), skipOpaque);
                });
            } else {
                pixels(band.left, band.right);
            }
        }
    });
    return PF_Err_NONE;
}

// One instantiation per pixel depth: 8-bit, 16-bit and float.
template PF_Err CircleFillStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleFillStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleFillStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
