/*
 * Sets up and dispatches the perspective polygon drawers. execute projects the shape's bounding
 * square through the camera, rescales size and stroke width into local pixels, and picks the
 * whole-shape or sector leaves. The PolygonTextureDrawer constructor, which the leaves build on,
 * writes the opacity into both colours and places the wipe box about the local origin. It builds
 * the edge tables only for a drawable block with a non-empty area.
 */
#include "Drawer/PolygonTextureDrawer.h"

#include "Drawer/CornerTexture.h"
#include "Drawer/PolygonFillStrokeTextureDrawer.h"
#include "Drawer/PolygonFillTextureDrawer.h"
#include "Drawer/PolygonStrokeTextureDrawer.h"
#include "Drawer/PolygonWipingFillStrokeTextureDrawer.h"
#include "Drawer/PolygonWipingFillTextureDrawer.h"
#include "Drawer/PolygonWipingStrokeTextureDrawer.h"

namespace Drawer {

PolygonTextureDrawer::PolygonTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                           PF_LayerDef* input, PF_LayerDef* output, PolygonDrawerParameters* params,
                                           const TextureParameters* texture)
    : TextureDrawerBase(in_data, suites, bpc, input, output, params, texture), PolygonShape(in_data, *params) {
    // From here on the colour alphas carry the opacity, and the leaves read them as that factor.
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);
    if (!drawable(*params)) {
        area = {};  // without edge tables nothing may be sampled
        return;
    }
    // The wipe box lies in the local frame, turned by the rotation; flips never reorder it here.
    const double h = boundRadius(*params) + 0.5;
    wipeFunc = wipeFor(params->wipe, placeWipeBox(squareAbout(Vector(), h), params->rotation, Vector(), false, false));
    // An area left empty by the projection skips the tables too, as nothing will be sampled.
    if (!area.isEmpty()) buildEdges(*params);
}

PF_Err PolygonTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                     PF_LayerDef* input, PF_LayerDef* output, PolygonDrawerParameters* params,
                                     const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    if (!perspective) return PF_Err_NONE;
    // The bound is taken before the rescale, so it is in sprite-plane units. It is scaled by
    // pixelScale for the local quad and by ratio for the projected square: size 100 in fill mode
    // gives bound 50, and pixelScale 2 gives a local half side of 100.
    const double bound = PolygonShape::boundRadius(*params);

    // Sizes measure the local frame from here on, also when nothing is drawn below.
    const double pixelScale = perspective->pixelScale(statics);
    params->size *= pixelScale;
    params->strokeWidth *= pixelScale;

    TextureParameters texture;
    texture.localQuad = squareAbout(Vector(), bound * pixelScale);
    const double ratio = perspective->ratio;
    if (!prepareTexture(squareAbout(params->center * ratio, bound * ratio), statics, texture)) return PF_Err_NONE;

    // Only the wiping leaves handle cut lines, and a NaN completion fails this test and lands
    // there.
    if (params->completion > kWholeTurn) {
        return drawTextureInMode<PolygonFillTextureDrawer, PolygonStrokeTextureDrawer, PolygonFillStrokeTextureDrawer>(
            in_data, suites, bpc, input, output, params, &texture);
    }
    return drawTextureInMode<PolygonWipingFillTextureDrawer, PolygonWipingStrokeTextureDrawer,
                             PolygonWipingFillStrokeTextureDrawer>(in_data, suites, bpc, input, output, params,
                                                                   &texture);
}

}  // namespace Drawer
