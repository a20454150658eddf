/*
 * Draws the soft-edged disc on a sprite's plane. execute prepares a square texture around the
 * centre with half extent size/2, which scales size into the local frame, then draws through
 * drawTextureShape given this class and that texture, so the constructor derives its radii from
 * the scaled size. FadedLoops routes each depth to filterNormal or filterInvert, and both hand
 * drawBand a SoftEdge coverage, which it applies to each sample's distance from the local origin.
 */
#include "Drawer/FadedCircleTextureDrawer.h"

#include <algorithm>
#include <cmath>

#include "Drawer/SquareTexture.h"

namespace Drawer {

// Example: size 10 gives radius 5 and rim R 5.5; holeRatio 0.4 gives a core of 2.2 and a fade
// width of 3.3; holeRatio 1 gives width 0, lifted to kMinFadeWidth.
FadedCircleTextureDrawer::FadedCircleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                                   PF_LayerDef* input, PF_LayerDef* output,
                                                   CircleDrawerParameters* params, const TextureParameters* texture)
    : FadedLoops(in_data, suites, bpc, input, output, params, texture),
      radius(params->size * 0.5),
      coreRadius(params->holeRatio * (radius + 0.5)),
      fadeWidth(std::max(radius + 0.5 - coreRadius, kMinFadeWidth)),
      outerRadiusSquared((radius + 0.5) * (radius + 0.5)) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    wipeFunc = localSquareWipe(params->wipe, params->rotation, radius + 0.5);
}

PF_Err FadedCircleTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                         PF_LayerDef* input, PF_LayerDef* output, CircleDrawerParameters* params,
                                         const Common::StaticParameters& statics) {
    TextureParameters texture;
    // A failed preparation draws nothing and still reports no error.
    if (!prepareSquareTexture(params->center, params->size * 0.5, {&params->size}, statics, texture)) {
        return PF_Err_NONE;
    }
    return drawTextureShape<FadedCircleTextureDrawer>(in_data, suites, bpc, input, output, params, &texture);
}

template <typename Pixel>
PF_Err FadedCircleTextureDrawer::filterNormal(const Orvane::Rect<int>& band, bool) {
    const SoftEdge edge{radius, coreRadius, fadeWidth, params->fadePower, hostPow(in_data)};
    drawBand<Pixel>(band, [edge](double d) { return edge.normal(d); });
    return PF_Err_NONE;
}

template <typename Pixel>
PF_Err FadedCircleTextureDrawer::filterInvert(const Orvane::Rect<int>& band, bool) {
    const SoftEdge edge{radius, coreRadius, fadeWidth, params->fadePower, hostPow(in_data)};
    drawBand<Pixel>(band, [edge](double d) { return edge.inverted(d); });
    return PF_Err_NONE;
}

// The depth colour is read at the sample's output position.
template <typename Pixel, typename Coverage>
void FadedCircleTextureDrawer::drawBand(const Orvane::Rect<int>& band, Coverage coverage) {
    const Color fill = params->fillColor;
    drawSamples<Pixel>(band, [&](double lx, double ly, double sx, double sy) -> Color {
        const double d2 = lx * lx + ly * ly;
        // Samples beyond R² are transparent without taking a square root.
        if (d2 > outerRadiusSquared) return {};
        const float alpha = static_cast<float>(coverage(std::sqrt(d2)) * fill.alpha);
        // The negated test also rejects a NaN alpha.
        if (!(alpha > 0.0f)) return {};
        return finishSample<WipeProduct::Float>(fill, alpha, lx, ly, Vector(sx, sy));
    });
}

ORVANE_FADED_LOOPS(FadedCircleTextureDrawer);

}  // namespace Drawer
