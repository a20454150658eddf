/*
 * Draws the soft line polygon on a sprite's plane: execute projects the square around the outline
 * and scales radius and width in place, and the constructor then lays the outline out about the
 * local origin, so distance takes local sample coordinates.
 */
#include "Drawer/FadedLinePolygonTextureDrawer.h"

#include "Drawer/LinePolygonPoints.h"
#include "Drawer/ShapeLimits.h"
#include "Drawer/SquareTexture.h"

namespace Drawer {

FadedLinePolygonTextureDrawer::FadedLinePolygonTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites,
                                                             Orvane::Bpc bpc, PF_LayerDef* input, PF_LayerDef* output,
                                                             LineDrawerParameters* params,
                                                             const TextureParameters* texture)
    : FadedLineInk(in_data, suites, bpc, input, output, params, texture), pointCount(0) {
    // Vector() puts the polygon's centre at the local origin, the frame in which each sample's u
    // and v are measured.
    generatePolygonPoints(in_data, Vector(), *params);
    params->fillColor.alpha = static_cast<float>(params->opacity);
    // Without visible points every sample is transparent.
    if (drawableMagnitudes({params->width})) pointCount = static_cast<int>(params->visiblePolyline.size());
    // The wipe is set even with no visible points; its square, of half side radius plus half width
    // plus half a pixel, is centred on the local origin.
    wipeFunc = localSquareWipe(params->wipe, params->rotation, params->radius + halfWidth + 0.5);
}

PF_Err FadedLinePolygonTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                              PF_LayerDef* input, PF_LayerDef* output, LineDrawerParameters* params,
                                              const Common::StaticParameters& statics) {
    return drawFadedLineOnPlane<FadedLinePolygonTextureDrawer>(in_data, suites, bpc, input, output, params, statics);
}

}  // namespace Drawer
