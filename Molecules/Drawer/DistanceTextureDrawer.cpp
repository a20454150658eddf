/*
 * Draws the distance-field stroke in perspective. execute chooses a leaf by drawMode, as the flat
 * drawer does, and hands it to drawTextureShape. Each leaf gives drawShaded a shade function that
 * maps a cell value D to a float colour and alpha, or to nothing. drawShaded has drawSamples call
 * back for every sample with its local point and output point, looks up the nearest field cell,
 * shades it and finishes the sample with the wipe. The constructor writes opacity into both colour
 * alphas before any band runs.
 */
#include "Drawer/DistanceTextureDrawer.h"

#include <cmath>

#include "Drawer/DrawModes.h"

namespace Drawer {

namespace {

// What a cell's value gives a sample before the wipe: a colour and its alpha.
struct Shaded {
    // The float colour, taken unchanged from the leaf's parameters or, for fill-and-stroke, from
    // the combined sample.
    Orvane::Color<float> colour;
    // The coverage already multiplied by the colour's alpha, before the wipe.
    float alpha;
};

}  // namespace

DistanceTextureDrawer::DistanceTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                             PF_LayerDef* input, PF_LayerDef* output,
                                             DistanceDrawerParameters* params, const TextureParameters* texture)
    : FieldTextureDrawerBase(in_data, suites, bpc, input, output, params, texture) {
    // Both alphas take the opacity here, and the leaves read it back from fillColor and
    // strokeColor.
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);
}

PF_Err DistanceTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                      PF_LayerDef* input, PF_LayerDef* output, DistanceDrawerParameters* params,
                                      const TextureParameters* texture) {
    // An unknown mode returns before any leaf exists, so nothing is drawn and abort is not polled.
    switch (params->drawMode) {
        case kFillMode:
            return drawTextureShape<DistanceFillTextureDrawer>(in_data, suites, bpc, input, output, params, texture);
        case kStrokeMode:
            return drawTextureShape<DistanceStrokeTextureDrawer>(in_data, suites, bpc, input, output, params,
                                                                 texture);
        case kFillStrokeMode:
            return drawTextureShape<DistanceFillStrokeTextureDrawer>(in_data, suites, bpc, input, output, params,
                                                                     texture);
        default:
            return PF_Err_NONE;
    }
}

// Cell centres sit on whole local units, so the nearest one is the rounded position: the stroke lies where the
// flat drawer puts it.
std::optional<double> DistanceTextureDrawer::nearestCell(double lx, double ly) const {
    // Adding 0.5 before floor rounds to the nearest whole unit, with halves rounding up. Example:
    // area.top 10 and ly 12.4 give floor(2.9) = 2, while ly 12.6 gives floor(3.1) = 3.
    const double row = std::floor(ly - params->area.top + 0.5);
    const double column = std::floor(lx - params->area.left + 0.5);
    // The negated test also rejects a NaN row, because NaN fails both comparisons.
    if (!(row >= 0.0 && row < static_cast<double>(rowCount(params->area)))) return std::nullopt;
    if (!(column >= 0.0 && column < static_cast<double>(rowLength(params->area)))) return std::nullopt;
    // The casts to int64 happen only after both range checks, so no out-of-range or NaN double is
    // converted.
    return cellAt(static_cast<std::int64_t>(row), static_cast<std::int64_t>(column));
}

// The depth colour, when on, is read at the sample's output position.
template <typename Pixel, typename Shade>
void DistanceTextureDrawer::drawShaded(const Orvane::Rect<int>& band, const Shade& shade) const {
    drawSamples<Pixel>(band, [&](double lx, double ly, double sx, double sy) {
        const std::optional<double> D = nearestCell(lx, ly);
        // A sample off the field gets a default Color, and so does one that the shade rejects.
        if (!D) return Color();
        const std::optional<Shaded> shaded = shade(*D);
        if (!shaded) return Color();
        return finishSample<WipeProduct::Float>(shaded->colour, shaded->alpha, lx, ly, Vector(sx, sy));
    });
}

template <typename Pixel>
PF_Err DistanceFillTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color fill = params->fillColor;
    drawShaded<Pixel>(band, [&](double D) -> std::optional<Shaded> {
        // The product is taken in double and then narrowed to float.
        const float alpha = static_cast<float>(fill.alpha * ramp(-D));
        // The negated test drops zero, negative and NaN alphas alike.
        if (!(alpha > 0.0f)) return std::nullopt;
        return Shaded{fill, alpha};
    });
    return PF_Err_NONE;
}

template <typename Pixel>
PF_Err DistanceStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color colour = params->strokeColor;
    const StrokeBand stroke(params->strokeWidth);
    drawShaded<Pixel>(band, [&](double D) -> std::optional<Shaded> {
        if (D > stroke.reach) return std::nullopt;
        // This is the flat stroke's formula applied to the float colour alpha. Example: width 0.5
        // and D = 0.25 give 0.5 x 0.75 x 0.75 = 0.28125 of the alpha.
        const float alpha = static_cast<float>(colour.alpha * stroke.strength * ramp(stroke.width - D) * ramp(D));
        if (!(alpha > 0.0f)) return std::nullopt;
        return Shaded{colour, alpha};
    });
    return PF_Err_NONE;
}

template <typename Pixel>
PF_Err DistanceFillStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color fill = params->fillColor;
    const Color strokeColour = params->strokeColor;
    const StrokeBand stroke(params->strokeWidth);
    drawShaded<Pixel>(band, [&](double D) -> std::optional<Shaded> {
        // Inside the body D is negative, so only samples beyond the stroke's reach are dropped.
        if (D > stroke.reach) return std::nullopt;
        const double f = ramp(-D);
        // A nearly solid fill keeps the fill colour, with its alpha scaled by f.
        if (f > kSolidFill) return Shaded{fill, static_cast<float>(f * fill.alpha)};
        const Color both = fillOverStrokeSample(fill, strokeColour, static_cast<float>(f),
                                                static_cast<float>(ramp(stroke.width - D) * stroke.strength));
        // The combined sample's alpha is multiplied by fill.alpha, which holds the opacity.
        return Shaded{both, both.alpha * fill.alpha};
    });
    return PF_Err_NONE;
}

}  // namespace Drawer
