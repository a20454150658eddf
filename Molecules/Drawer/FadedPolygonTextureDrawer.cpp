/*
 * Draws the soft polygon in the local frame of a perspective sprite. execute first prepares the
 * square texture around the centre, which scales size in place. It then rejects blocks that
 * drawableFadedPolygon refuses and draws through drawTextureShape. The constructor builds the
 * SoftPolygon from the scaled size and a wipe in local coordinates. drawBand turns each sample's
 * local point into coverage and passes it, with the local and screen positions, to finishSample.
 */
#include "Drawer/FadedPolygonTextureDrawer.h"

#include <cmath>

#include "Drawer/FadedPolygonDrawer.h"
#include "Drawer/SquareTexture.h"

namespace Drawer {

FadedPolygonTextureDrawer::FadedPolygonTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                                     PF_LayerDef* input, PF_LayerDef* output,
                                                     PolygonDrawerParameters* params, const TextureParameters* texture)
    : FadedLoops(in_data, suites, bpc, input, output, params, texture),
      shape(in_data, params->size * 0.5, params->vertexCount, params->startAngle, params->holeRatio,
            params->fadePower) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    // No area is set and nothing is checked here; execute refuses undrawable blocks before
    // construction. The wipe uses the block's rotation and reaches half a pixel past the
    // circumscribed radius.
    wipeFunc = localSquareWipe(params->wipe, params->rotation, shape.radius() + 0.5);
}

PF_Err FadedPolygonTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                          PF_LayerDef* input, PF_LayerDef* output, PolygonDrawerParameters* params,
                                          const Common::StaticParameters& statics) {
    TextureParameters texture;
    // Preparation runs before the drawable check, so that check sees the size already scaled into
    // the local frame.
    if (!prepareSquareTexture(params->center, params->size * 0.5, {&params->size}, statics, texture)) {
        return PF_Err_NONE;
    }
    if (!drawableFadedPolygon(*params)) return PF_Err_NONE;
    return drawTextureShape<FadedPolygonTextureDrawer>(in_data, suites, bpc, input, output, params, &texture);
}

template <typename Pixel>
PF_Err FadedPolygonTextureDrawer::filterNormal(const Orvane::Rect<int>& band, bool) {
    drawBand<Pixel>(band, [](const SoftEdge& edge, double d) { return edge.normal(d); });
    return PF_Err_NONE;
}

template <typename Pixel>
PF_Err FadedPolygonTextureDrawer::filterInvert(const Orvane::Rect<int>& band, bool) {
    drawBand<Pixel>(band, [](const SoftEdge& edge, double d) { return edge.inverted(d); });
    return PF_Err_NONE;
}

// Samples outside the circumscribed circle are transparent before any angle is taken; the depth colour is read
// at the sample's output position.
template <typename Pixel, typename Coverage>
void FadedPolygonTextureDrawer::drawBand(const Orvane::Rect<int>& band, Coverage coverage) {
    const Color fill = params->fillColor;
    drawSamples<Pixel>(band, [&](double lx, double ly, double sx, double sy) -> Color {
        const double d2 = lx * lx + ly * ly;
        // Samples outside the shape give the empty colour.
        if (shape.outside(d2)) return {};
        const float alpha = static_cast<float>(coverage(shape.edgeToward(lx, ly), std::sqrt(d2)) * fill.alpha);
        // The negated test drops NaN coverage as well as zero and negative values.
        if (!(alpha > 0.0f)) return {};
        return finishSample<WipeProduct::Float>(fill, alpha, lx, ly, Vector(sx, sy));
    });
}

ORVANE_FADED_LOOPS(FadedPolygonTextureDrawer);

}  // namespace Drawer
