/*
 * Draws the soft line circle or arc on a sprite's plane: execute projects the square around the
 * circle and scales radius and width in place, so the constructor and the LineArc it builds see
 * the scaled values, and FadedLineInk colours each sample from its local distance to the arc.
 */
#include "Drawer/FadedLineCircleTextureDrawer.h"

#include "Drawer/SquareTexture.h"

namespace Drawer {

FadedLineCircleTextureDrawer::FadedLineCircleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites,
                                                           Orvane::Bpc bpc, PF_LayerDef* input, PF_LayerDef* output,
                                                           LineDrawerParameters* params,
                                                           const TextureParameters* texture)
    : FadedLineInk(in_data, suites, bpc, input, output, params, texture), arc(in_data, *params, halfWidth, halfWidth) {
    if (!arc.drawable) {
        area = {};  // an empty arc leaves even the colour as it was
        return;
    }
    params->fillColor.alpha = static_cast<float>(params->opacity);
    // The wipe is laid out about the local origin, reaching half a pixel past the line's outer
    // edge.
    wipeFunc = localSquareWipe(params->wipe, params->rotation, params->radius + halfWidth + 0.5);
}

PF_Err FadedLineCircleTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                             PF_LayerDef* input, PF_LayerDef* output, LineDrawerParameters* params,
                                             const Common::StaticParameters& statics) {
    return drawFadedLineOnPlane<FadedLineCircleTextureDrawer>(in_data, suites, bpc, input, output, params, statics);
}

}  // namespace Drawer
