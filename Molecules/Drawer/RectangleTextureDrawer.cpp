/*
 * Sets up perspective drawing of a rotated rectangle and dispatches to the fill, stroke or
 * fill-and-stroke texture leaf. execute finds the perspective, scales the size and stroke width
 * into a local copy by the pixel scale, and builds the local quad from that copy's corners. It
 * then prepares the texture from the sprite-plane box scaled by the perspective ratio. Only after
 * that succeeds is the caller's block overwritten and a leaf run. The constructor derives the axes
 * and half size from the scaled block, writes the opacity into both colour alphas and builds the
 * wipe from the corners.
 */
#include "Drawer/RectangleTextureDrawer.h"

#include <algorithm>
#include <array>

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerTexture.h"
#include "Drawer/RectangleFillStrokeTextureDrawer.h"
#include "Drawer/RectangleFillTextureDrawer.h"
#include "Drawer/RectangleStrokeTextureDrawer.h"

namespace Drawer {

namespace {

// The rectangle's corners, grown by the stroke unless it is only filled. A negative stroke width grows nothing:
// shrinking the box would cut into the fill.
std::array<Vector, 4> cornersOf(const RectangleDrawerParameters& p) {
    const Vector widthAxis(std::cos(p.angle), std::sin(p.angle));
    const Vector heightAxis(-std::sin(p.angle), std::cos(p.angle));
    // Example: fill-only mode with width 3 grows by 0. Stroke mode with width 3 and size 10 by 4
    // gives half extents a = 8 and b = 5.
    const double growth = p.drawMode == kFillMode || p.strokeWidth < 0.0 ? 0.0 : p.strokeWidth;
    const double a = p.size.x * 0.5 + growth;
    const double b = p.size.y * 0.5 + growth;
    const Vector& c = p.center;
    return {c - a * widthAxis - b * heightAxis, c - a * widthAxis + b * heightAxis,
            c + a * widthAxis + b * heightAxis, c + a * widthAxis - b * heightAxis};
}

// Takes the axis-aligned bounding box of the four corners.
Quad boxOf(const RectangleDrawerParameters& p) {
    const std::array<Vector, 4> corners = cornersOf(p);
    return boundingBox(corners.data(), corners.size());
}

}  // namespace

RectangleTextureDrawer::RectangleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                               PF_LayerDef* input, PF_LayerDef* output,
                                               RectangleDrawerParameters* params, const TextureParameters* texture)
    : TextureDrawerBase(in_data, suites, bpc, input, output, params, texture),
      widthAxis(std::cos(params->angle), std::sin(params->angle)),
      heightAxis(-std::sin(params->angle), std::cos(params->angle)),
      halfSize(params->size.x * 0.5, params->size.y * 0.5) {
    // Both alphas are replaced by the opacity, and the leaves read them as the scale of each
    // sample.
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);
    // The wipe box lies in the local frame, without margin; flips never reorder it here.
    const std::array<Vector, 4> corners = cornersOf(*params);
    // The wipe box is built from the scaled corners, turned by the instance rotation, with zero
    // margins and no flips.
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(corners.data(), corners.size(), params->rotation, 0.0, 0.0,
                                                   false, false));
}

double RectangleTextureDrawer::sizeFactor() const {
    // Example: a size of 0.25 by 40 gives 0.25, sizes of at least 1 on both sides give 1, and a
    // negative size gives 0.
    return std::clamp(std::min(params->size.x, params->size.y), 0.0, 1.0);
}

// Example: a width of 0.5 gives 0.5, and any negative width gives 0, so such a stroke weighs
// nothing.
double RectangleTextureDrawer::strokeFactor() const { return std::clamp(params->strokeWidth, 0.0, 1.0); }

PF_Err RectangleTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                       PF_LayerDef* input, PF_LayerDef* output, RectangleDrawerParameters* params,
                                       const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    // Without a perspective the shape is skipped quietly and the block is left unscaled.
    if (!perspective) return PF_Err_NONE;

    // The local frame measures the block scaled about its centre by the pixel scale.
    const double pixelScale = perspective->pixelScale(statics);
    // The scaling is done on a copy so the caller's block stays unchanged until the texture is
    // prepared. The centre is not scaled, so the shape grows about its centre.
    RectangleDrawerParameters local = *params;
    local.size = local.size * pixelScale;
    local.strokeWidth *= pixelScale;

    TextureParameters texture;
    texture.localQuad = boxOf(local);
    // The output box comes from the unscaled sprite-plane geometry scaled by the perspective
    // ratio. If preparation fails, nothing is drawn and the block keeps its values.
    if (!prepareTexture(scaledBy(boxOf(*params), perspective->ratio), statics, texture)) return PF_Err_NONE;
    // Only now is the local-pixel geometry written back, so that the constructor and the leaves
    // read the scaled sizes.
    params->size = local.size;
    params->strokeWidth = local.strokeWidth;
    return drawTextureInMode<RectangleFillTextureDrawer, RectangleStrokeTextureDrawer,
                             RectangleFillStrokeTextureDrawer>(in_data, suites, bpc, input, output, params, &texture);
}

}  // namespace Drawer
