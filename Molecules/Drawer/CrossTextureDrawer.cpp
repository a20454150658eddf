#include "Drawer/CrossTextureDrawer.h"

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerTexture.h"
#include "Drawer/CrossFillStrokeTextureDrawer.h"
#include "Drawer/CrossFillTextureDrawer.h"
#include "Drawer/CrossStrokeTextureDrawer.h"
#include "Drawer/ShapeLimits.h"

namespace Drawer {

namespace {

// The depth colour is read over this box after a point is carried into the cross's own axes.
const Quad kUnitBox = {Vector(0, 0), Vector(1, 0), Vector(1, 1), Vector(0, 1)};

// The depth colour over the turned box of half side `reach` about `centre`: its corners carry the depths of the
// local quad's corners, and a point is measured along the box's own axes, so a turned cross is not skewed.
DepthColorFunc alongBox(DepthColorFunc overUnitBox, Vector centre, Vector u, Vector v, double reach) {
    const double side = 2.0 * reach;
    return [inner = std::move(overUnitBox), centre, u, v, side](double x, double y, float alpha) {
        const double dx = x - centre.x;
        const double dy = y - centre.y;
        return inner((dx * u.x + dy * u.y) / side + 0.5, (dx * v.x + dy * v.y) / side + 0.5, alpha);
    };
}

}  // namespace

CrossTextureDrawer::CrossTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                       PF_LayerDef* input, PF_LayerDef* output, CrossDrawerParameters* params,
                                       const TextureParameters* texture)
    : TextureDrawerBase(in_data, suites, bpc, input, output, params, texture), CrossShape(*params) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);
    const double stroke = params->drawMode == kFillMode ? 0.0 : strokeWidth;
    if (!drawableMagnitudes({params->length, params->thickness, stroke})) {
        area = {};
        return;
    }
    // The wipe box lies in the local frame; flips never reorder it here.
    const std::array<Vector, 4> corners = box(*params, params->center);
    wipeFunc = wipeFor(params->wipe,
                       cornerWipeBox(corners.data(), corners.size(), params->rotation, 0.0, 0.0, false, false));
}

PF_Err CrossTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                   PF_LayerDef* output, CrossDrawerParameters* params,
                                   const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    if (!perspective) return PF_Err_NONE;

    // The local frame measures the block scaled about its centre by the pixel scale.
    const double pixelScale = perspective->pixelScale(statics);
    CrossDrawerParameters local = *params;
    local.length *= pixelScale;
    local.thickness *= pixelScale;
    local.strokeWidth *= pixelScale;

    TextureParameters texture;
    texture.localQuad = box(local, params->center);
    if (!prepareTexture(scaledBy(box(*params, params->center), perspective->ratio), statics, texture, &kUnitBox)) {
        return PF_Err_NONE;
    }
    if (texture.depthColor) {
        const CrossShape frame(local);
        texture.depthColor =
            alongBox(std::move(texture.depthColor), params->center, frame.axisU, frame.axisV, boxReach(local));
    }
    params->length = local.length;
    params->thickness = local.thickness;
    params->strokeWidth = local.strokeWidth;
    return drawTextureInMode<CrossFillTextureDrawer, CrossStrokeTextureDrawer, CrossFillStrokeTextureDrawer>(
        in_data, suites, bpc, input, output, params, &texture);
}

}  // namespace Drawer
