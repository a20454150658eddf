/*
 * Draws a flat cross's fill and stroke in one pass. Per pixel it finds the fill coverage of the
 * cross and the stroke coverage of the cross grown by the stroke width. FillOverStroke then lays
 * the fill colour over the stroke colour into one pixel, which is painted with its own alpha.
 */
#include "Drawer/CrossFillStrokeDrawer.h"

#include "Drawer/CornerShapes.h"

namespace Drawer {

template <typename Pixel>
PF_Err CrossFillStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    // The fill alpha, which the CrossDrawer constructor set to the opacity, is passed as the scale
    // for the combined pair.
    const FillOverStroke<Pixel> fillOverStroke(params->fillColor, params->strokeColor, params->fillColor.alpha);
    const double thinFill = std::clamp(std::min(halfLength, halfThickness), 0.0, 1.0);
    const double thinStroke = std::clamp(strokeWidth, 0.0, 1.0);
    const double L = halfLength;
    const double N = halfThickness;
    const double S = strokeWidth;
    withCaps([&](auto roundCaps) {
        forEachPixel<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, const Local& p) {
            double fill, stroke;
            if constexpr (roundCaps) {
                // Along the bar the distance is taken across it; past the end it is the distance
                // from the end's centre. The same distance then gives the fill disc of radius N
                // and the stroke disc of radius N+S.
                const double d = L > p.major ? p.minor : endDistance(p);
                fill = ramp(N - d) * thinFill;
                stroke = ramp(N + S - d) * thinStroke;
            } else {
                fill = ramp(L - p.major) * thinFill * ramp(N - p.minor);
                // The grown rectangle reaches S beyond each side and each end of the bar.
                stroke = ramp(L + S - p.major) * thinStroke * ramp(N + S - p.minor);
            }
            // Pixels outside both the fill and the stroke are skipped, so they are not painted at
            // all.
            if (fill == 0.0 && stroke == 0.0) return;
            const Pixel combined = fillOverStroke(fill, stroke);
            painter.paint(dst, x, y, combined, combined.alpha);
        });
    });
    return PF_Err_NONE;
}

template PF_Err CrossFillStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CrossFillStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CrossFillStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
