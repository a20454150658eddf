#include "Drawer/TriangleTextureDrawer.h"

#include <algorithm>
#include <optional>

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerTexture.h"
#include "Drawer/TriangleFillStrokeTextureDrawer.h"
#include "Drawer/TriangleFillTextureDrawer.h"
#include "Drawer/TriangleOutline.h"
#include "Drawer/TriangleStrokeTextureDrawer.h"

namespace Drawer {

namespace {

// The outline whose box the texture covers: the corners when only filled (no area test), else the grown
// triangle, empty when it has no area. A negative stroke width grows nothing: its shrunken outline would cut
// into the fill.
std::optional<TriangleCorners> outlineOf(const TriangleDrawerParameters& p) {
    if (p.drawMode == kFillMode) return p.points;
    std::optional<TriangleCorners> grown = grownTriangle(p.points, p.strokeWidth);
    if (grown && p.strokeWidth < 0.0) return p.points;
    return grown;
}

}  // namespace

TriangleTextureDrawer::TriangleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                             PF_LayerDef* input, PF_LayerDef* output,
                                             TriangleDrawerParameters* params, const TextureParameters* texture)
    : TextureDrawerBase(in_data, suites, bpc, input, output, params, texture),
      strokeWidth(params->strokeWidth),
      corners(params->points) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);

    const std::optional<TriangleCorners> grown = grownTriangle(corners, strokeWidth);
    if (!grown) {
        area = {};  // nothing to draw; the run still polls abort
        return;
    }
    grownCorners = *grown;
    directions = orientCounterClockwise(corners, grownCorners);
    // The wipe box lies in the local frame; flips never reorder it here.
    const bool grows = params->drawMode != kFillMode && !(strokeWidth < 0.0);
    const TriangleCorners& outline = grows ? grownCorners : corners;
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(outline.data(), outline.size(), params->rotation, 0.0, 0.5,
                                                   false, false));
}

double TriangleTextureDrawer::strokeFactor() const { return strokeWidth < 0.0 ? 0.0 : std::min(1.0, strokeWidth); }

PF_Err TriangleTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                      PF_LayerDef* input, PF_LayerDef* output, TriangleDrawerParameters* params,
                                      const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    if (!perspective) return PF_Err_NONE;
    const std::optional<TriangleCorners> planeOutline = outlineOf(*params);
    if (!planeOutline) return PF_Err_NONE;

    // The local frame measures the block scaled about the plane's origin by the pixel scale.
    const double pixelScale = perspective->pixelScale(statics);
    TriangleDrawerParameters local = *params;
    for (Vector& p : local.points) p = p * pixelScale;
    local.strokeWidth *= pixelScale;
    const std::optional<TriangleCorners> localOutline = outlineOf(local);

    TextureParameters texture;
    if (localOutline) texture.localQuad = boundingBox(localOutline->data(), localOutline->size());
    const Quad planeBox = boundingBox(planeOutline->data(), planeOutline->size());
    if (!prepareTexture(scaledBy(planeBox, perspective->ratio), statics, texture)) return PF_Err_NONE;
    params->points = local.points;
    params->strokeWidth = local.strokeWidth;
    if (!localOutline) return PF_Err_NONE;
    return drawTextureInMode<TriangleFillTextureDrawer, TriangleStrokeTextureDrawer,
                             TriangleFillStrokeTextureDrawer>(in_data, suites, bpc, input, output, params, &texture);
}

}  // namespace Drawer
