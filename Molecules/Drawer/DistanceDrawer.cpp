/*
 * Draws a distance-field stroke flat into the output. execute picks the fill, stroke or
 * fill-and-stroke leaf by drawMode and hands it to drawShape, which runs that leaf's filterMain
 * over row bands. Each leaf gets a cell value D from shadeCells: negative inside the body, zero on
 * its outline and positive outside. It turns D into a coverage through ramp and paints it with the
 * band's painter. The constructor writes opacity into both colour alphas before any band runs, and
 * the leaves read it from there.
 */
#include "Drawer/DistanceDrawer.h"

#include "Drawer/DrawModes.h"

namespace Drawer {

DistanceDrawer::DistanceDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                               PF_LayerDef* output, DistanceDrawerParameters* params)
    : FieldDrawerBase(in_data, suites, bpc, input, output, params) {
    // Both alphas are overwritten by the opacity. The fill-and-stroke leaf later reads it back
    // from fillColor.alpha.
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);
}

PF_Err DistanceDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                               PF_LayerDef* output, DistanceDrawerParameters* params) {
    // A mode outside kFillMode..kFillStrokeMode returns before any leaf is constructed, so nothing
    // is drawn and abort is never polled.
    switch (params->drawMode) {
        case kFillMode:
            return drawShape<DistanceFillDrawer>(in_data, suites, bpc, input, output, params);
        case kStrokeMode:
            return drawShape<DistanceStrokeDrawer>(in_data, suites, bpc, input, output, params);
        case kFillStrokeMode:
            return drawShape<DistanceFillStrokeDrawer>(in_data, suites, bpc, input, output, params);
        default:
            return PF_Err_NONE;
    }
}

// Coverage ramp(-D): full within the body, half on its outline.
template <typename Pixel>
PF_Err DistanceFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    shadeCells<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, double D) {
        // Example: D = -0.2 gives ramp(0.2) = 0.7. At 8 bits with opacity 1 the colour alpha is
        // 255, so the pixel gets 178.5, truncated to 178.
        painter.paint(dst, x, y, colour, DepthOf<Pixel>::toAlpha(ramp(-D) * colour.alpha));
    });
    return PF_Err_NONE;
}

// The band between the body's outline (D = 0) and the stroke width further out.
template <typename Pixel>
PF_Err DistanceStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    const StrokeBand stroke(params->strokeWidth);
    // strength clamps the width to [0, 1], so a 0.4 px band draws at 40% of the colour alpha.
    const double base = colour.alpha * stroke.strength;
    shadeCells<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, double D) {
        // Beyond reach = width + 0.5, ramp(width - D) is already 0, so the cell is left without
        // calling paint.
        if (D > stroke.reach) return;
        // ramp(D) fades the band in across the outline and ramp(width - D) fades it out at the far
        // edge. Example: width 2 gives 0.5 at D = 0, 1 at D = 1, 0.5 at D = 2, and D = 2.6 is
        // skipped.
        painter.paint(dst, x, y, colour, DepthOf<Pixel>::toAlpha(ramp(stroke.width - D) * base * ramp(D)));
    });
    return PF_Err_NONE;
}

// The body over the band, by normal whatever the blend; a pixel the body covers alone gets the fill.
template <typename Pixel>
PF_Err DistanceFillStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Pixel fillPixel = sourcePixel<Pixel>(params->fillColor);
    const Pixel strokePixel = sourcePixel<Pixel>(params->strokeColor);
    // This equals params->opacity, because the constructor wrote it there.
    const float opacity = params->fillColor.alpha;
    const StrokeBand stroke(params->strokeWidth);
    shadeCells<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, double D) {
        if (D > stroke.reach) return;
        const double f = ramp(-D);
        // A nearly solid fill is painted alone at its pixel alpha, which already holds the
        // opacity, and the stroke is not computed.
        if (f > kSolidFill) {
            painter.paint(dst, x, y, fillPixel, DepthOf<Pixel>::toAlpha(f * fillPixel.alpha));
            return;
        }
        const Pixel shape =
            combineFillStroke(fillPixel, strokePixel, f, ramp(stroke.width - D) * stroke.strength, opacity);
        // The combined alpha already holds both coverages and the opacity, so it goes to paint
        // without further scaling.
        painter.paint(dst, x, y, shape, shape.alpha);
    });
    return PF_Err_NONE;
}

}  // namespace Drawer
