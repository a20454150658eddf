/*
 * Prepares and dispatches the perspective quadrangle drawers. execute looks up the camera's
 * perspective, scales a copy of the corners and stroke width into local pixels, and prepares the
 * texture over the grown box. Only once that succeeds does it write the scaled values back and run
 * the leaf chosen by draw mode. The constructor reads that rewritten block to cache the edges and
 * stroke width and to build the wipe in the local frame.
 */
#include "Drawer/QuadrangleTextureDrawer.h"

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerTexture.h"
#include "Drawer/QuadrangleFillStrokeTextureDrawer.h"
#include "Drawer/QuadrangleFillTextureDrawer.h"
#include "Drawer/QuadrangleStrokeTextureDrawer.h"

namespace Drawer {

namespace {

// Grows the corners' bounding box by the stroke growth on every side. By the signs, the corners
// run min-min, max-min, max-max, min-max, so with g = 2 a box from (0,0) to (10,5) becomes (-2,-2)
// to (12,7).
Quad grownBoxOf(const QuadrangleDrawerParameters& p) {
    const double g = QuadrangleDrawer::growthOf(p);
    const Quad box = boundingBox(p.points.data(), p.points.size());
    return {box[0] + Vector(-g, -g), box[1] + Vector(g, -g), box[2] + Vector(g, g), box[3] + Vector(-g, g)};
}

}  // namespace

QuadrangleTextureDrawer::QuadrangleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                                 PF_LayerDef* input, PF_LayerDef* output,
                                                 QuadrangleDrawerParameters* params, const TextureParameters* texture)
    : TextureDrawerBase(in_data, suites, bpc, input, output, params, texture),
      strokeWidth(params->strokeWidth),
      edges(QuadrangleDrawer::edgesOf(params->points)) {
    // Opacity replaces both colour alphas, as in the flat drawer, before any leaf reads the
    // colours.
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);
    // The wipe box lies in the local frame; flips never reorder it here.
    const auto& points = params->points;
    // The stroke growth widens the wipe box, and half a pixel is added for the rim.
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(points.data(), points.size(), params->rotation,
                                                   QuadrangleDrawer::growthOf(*params), 0.5, false, false));
}

PF_Err QuadrangleTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                        PF_LayerDef* input, PF_LayerDef* output, QuadrangleDrawerParameters* params,
                                        const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    // An unusable perspective returns 0 with the caller's block untouched.
    if (!perspective) return PF_Err_NONE;

    // The local frame measures the block scaled about the plane's origin by the pixel scale.
    const double pixelScale = perspective->pixelScale(statics);
    // The copy is scaled so that the caller's block stays as filled if prepareTexture refuses the
    // box.
    QuadrangleDrawerParameters local = *params;
    for (Vector& p : local.points) p = p * pixelScale;
    local.strokeWidth *= pixelScale;

    TextureParameters texture;
    texture.localQuad = grownBoxOf(local);
    // The screen-side box is taken from the unscaled block times the perspective ratio, while the
    // local quad uses the scaled copy.
    if (!prepareTexture(scaledBy(grownBoxOf(*params), perspective->ratio), statics, texture)) return PF_Err_NONE;
    // The block is rewritten only here, after the texture is ready; the leaf constructors read
    // these scaled values.
    params->points = local.points;
    params->strokeWidth = local.strokeWidth;
    return drawTextureInMode<QuadrangleFillTextureDrawer, QuadrangleStrokeTextureDrawer,
                             QuadrangleFillStrokeTextureDrawer>(in_data, suites, bpc, input, output, params,
                                                                &texture);
}

}  // namespace Drawer
