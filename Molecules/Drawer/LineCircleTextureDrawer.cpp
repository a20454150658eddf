/*
 * Draws a textured circle or arc as a line in the shape's local frame. The constructor builds the
 * arc and a wipe square around the origin, turned by the rotation. filterMain gives drawLine the
 * distance from local coordinates to the arc, and thin bodies are not faded. execute passes the
 * drawer type and the static parameters to drawSquareLineTexture.
 */
#include "Drawer/LineCircleTextureDrawer.h"

namespace Drawer {

LineCircleTextureDrawer::LineCircleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                                 PF_LayerDef* input, PF_LayerDef* output,
                                                 LineDrawerParameters* params, const TextureParameters* texture)
    : PixelLoops(in_data, suites, bpc, input, output, params, texture),
      arc(in_data, *params, halfWidth, extentOf(*params)) {
    // With no drawable arc the area is emptied, so no band is painted and the wipe is never set.
    if (!arc.drawable) {
        area = {};
        return;
    }
    // The wipe box lies in the local frame about the centre, turned by the rotation; flips never reorder it here.
    wipeFunc = wipeFor(params->wipe, placeWipeBox(squareAbout(Vector(), params->radius + extentOf(*params) + 0.5),
                                                  params->rotation, Vector(), false, false));
}

template <typename Pixel>
PF_Err LineCircleTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    // The lambda receives local offsets from the centre, so they go to the arc unchanged. The draw
    // mode is passed on exactly as the block holds it.
    drawLine<Pixel>(band, params->drawMode, ThinBody::Keep, DepthAt::Local,
                    [this](double lx, double ly) { return arc.distance(lx, ly); });
    return PF_Err_NONE;
}

template PF_Err LineCircleTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err LineCircleTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err LineCircleTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

PF_Err LineCircleTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                        PF_LayerDef* input, PF_LayerDef* output, LineDrawerParameters* params,
                                        const Common::StaticParameters& statics) {
    return drawSquareLineTexture<LineCircleTextureDrawer>(in_data, suites, bpc, input, output, params, statics);
}

}  // namespace Drawer
