/*
 * Paints only the strokes of a disc or ring. forEachRingPixel drops pixels outside the strokes'
 * reject radii. For each remaining pixel this picks the outer band, the hole's band or the single
 * thin band, and leaves the ring's body untouched.
 */
#include "Drawer/CircleStrokeDrawer.h"

#include <cmath>

namespace Drawer {

template <typename Pixel>
PF_Err CircleStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    // strokeCap is folded into the base once, so each pixel multiplies only its two ramps.
    const AlphaOf<Pixel> base = Depth::toAlpha(colour.alpha * ring.strokeCap);
    // This is the same cut as in RingGeometry::strokeBands, so the perspective stroke agrees with
    // this one.
    const double outerBand = ring.r - 0.5;  // beyond it: the outer stroke
    forEachRingPixel<Pixel>(band, ring.strokeInnerReject, ring.strokeOuterReject,
                            [&](const auto& painter, Pixel& dst, int x, int y, double, double, double d2) {
                                const double d = std::sqrt(d2);
                                double alpha;
                                // Below 0.1 px the ring and both strokes share one band, so the
                                // stroke is drawn across the whole ring.
                                if (ring.thin) {
                                    alpha = ramp(ring.outerStroke - d) * base * ramp(d - ring.innerStroke);
                                } else if (d > outerBand) {
                                    alpha = ramp(ring.outerStroke - d) * base * ramp(d - ring.r);
                                } else if (d < ring.holeOuter) {
                                    alpha = ramp(ring.h - d) * base * ramp(d - ring.innerStroke);
                                } else {
                                    // The body between outerBand and holeOuter belongs to the
                                    // fill, so these pixels stay as they are.
                                    return;  // the ring's body
                                }
                                painter.paint(dst, x, y, colour, Depth::toAlpha(alpha));
                            });
    return PF_Err_NONE;
}

template PF_Err CircleStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
