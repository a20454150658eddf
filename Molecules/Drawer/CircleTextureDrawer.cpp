/*
 * Draws circles on a perspective plane. execute turns the sizes into the plane's local frame,
 * builds the texture's local quad and plane corners, then picks one of six leaves by draw mode and
 * completion. The constructor of the chosen leaf derives radius and ring geometry from the block
 * after that scaling. It also writes the opacity into both colour alphas and builds the wipe from
 * a box around the local origin. prepare pairs a colour with its capped alpha for the whole-circle
 * leaves.
 */
#include "Drawer/CircleTextureDrawer.h"

#include "Drawer/CircleFillStrokeTextureDrawer.h"
#include "Drawer/CircleFillTextureDrawer.h"
#include "Drawer/CircleStrokeTextureDrawer.h"
#include "Drawer/CircleWipingFillStrokeTextureDrawer.h"
#include "Drawer/CircleWipingFillTextureDrawer.h"
#include "Drawer/CircleWipingStrokeTextureDrawer.h"
#include "Drawer/DrawModes.h"

namespace Drawer {

CircleTextureDrawer::CircleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                         PF_LayerDef* input, PF_LayerDef* output, CircleDrawerParameters* params,
                                         const TextureParameters* texture)
    : TextureDrawerBase(in_data, suites, bpc, input, output, params, texture),
      radius(params->size * 0.5),
      ring(radius, params->holeRatio, params->strokeWidth) {
    // Both alphas become the opacity, replacing the colours' own; the samplers read alpha as the
    // opacity.
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);
    // The wipe box lies in the local frame, turned by the rotation; flips never reorder it here.
    const double b = params->drawMode != kFillMode ? radius + params->strokeWidth : radius;
    // The box reaches half a pixel past the outer edge: with radius 10, stroke 2 and a stroked
    // mode it runs from -12.5 to 12.5.
    const double low = -0.5 - b;
    const double high = b + 0.5;
    // The box is centred on the local origin with both flips off, then turned by the rotation.
    wipeFunc =
        wipeFor(params->wipe, placeWipeBox({Vector(low, low), Vector(high, low), Vector(high, high), Vector(low, high)},
                                           params->rotation, Vector(), false, false));
}

CircleTextureDrawer::Prepared CircleTextureDrawer::prepare(const Color& colour, double cap) {
    // With alpha 0.8 and cap 0.5, both the base and the colour's alpha become 0.4.
    Prepared prepared{colour, static_cast<float>(colour.alpha * cap)};
    prepared.colour.alpha = prepared.base;
    return prepared;
}

PF_Err CircleTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                    PF_LayerDef* output, CircleDrawerParameters* params,
                                    const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    // Without a perspective nothing is drawn and no error is reported.
    if (!perspective) return PF_Err_NONE;
    const double ratio = perspective->ratio;
    const bool stroked = params->drawMode != kFillMode;
    // This is measured on the plane, before the scaling below, as the shape's reach times the
    // ratio.
    const double halfExtent = (params->size * 0.5 + (stroked ? params->strokeWidth : 0.0)) * ratio;

    // Sizes measure the local frame from here on, also when nothing is drawn below.
    const double pixelScale = perspective->pixelScale(statics);
    // The block is changed in place. This must follow halfExtent and precede the leaf's
    // construction, which reads size and strokeWidth.
    params->size *= pixelScale;
    params->strokeWidth *= pixelScale;

    TextureParameters texture;
    // With size 20, stroke 2, a stroked mode and pixelScale 1.5, the sizes become 30 and 3, so R =
    // 18.
    const double R = params->size * 0.5 + (stroked ? params->strokeWidth : 0.0);
    texture.localQuad = {Vector(-R, -R), Vector(R, -R), Vector(R, R), Vector(-R, R)};
    // The centre is moved onto the plane with the same ratio as halfExtent.
    const Vector centre = params->center * ratio;
    const Quad planeCorners = {centre + Vector(-halfExtent, -halfExtent), centre + Vector(halfExtent, -halfExtent),
                               centre + Vector(halfExtent, halfExtent), centre + Vector(-halfExtent, halfExtent)};
    // When the texture cannot be prepared, nothing is drawn and no error is reported.
    if (!prepareTexture(planeCorners, statics, texture)) return PF_Err_NONE;

    // Completions at or below kWholeTurn are arcs and go to the wiping leaves.
    const bool whole = params->completion > kWholeTurn;
    switch (params->drawMode) {
        case kFillMode:
            return whole ? drawTextureShape<CircleFillTextureDrawer>(in_data, suites, bpc, input, output, params,
                                                                     &texture)
                         : drawTextureShape<CircleWipingFillTextureDrawer>(in_data, suites, bpc, input, output, params,
                                                                           &texture);
        case kStrokeMode:
            return whole ? drawTextureShape<CircleStrokeTextureDrawer>(in_data, suites, bpc, input, output, params,
                                                                       &texture)
                         : drawTextureShape<CircleWipingStrokeTextureDrawer>(in_data, suites, bpc, input, output,
                                                                             params, &texture);
        case kFillStrokeMode:
            return whole ? drawTextureShape<CircleFillStrokeTextureDrawer>(in_data, suites, bpc, input, output, params,
                                                                           &texture)
                         : drawTextureShape<CircleWipingFillStrokeTextureDrawer>(in_data, suites, bpc, input, output,
                                                                                 params, &texture);
        // Any other draw mode draws nothing.
        default:
            return PF_Err_NONE;
    }
}

}  // namespace Drawer
