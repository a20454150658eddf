#include "Drawer/PathTextureDrawer.h"

#include <cmath>

#include "Drawer/PathDrawer.h"
#include "Drawer/StrokePipeline.h"

namespace Drawer {

namespace {

// Mask lengths come in the command's downsampled units while positions come at full size, so a local pixel is
// |graphic scale x path scale| x |Scale| x m units of mask length at every downsampling.
template <StrokeStyle style>
PF_Err drawPathTexture(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                       PF_LayerDef* output, PathDrawerParameters* params, const Common::StaticParameters& statics) {
    Common::Mask* mask = maskOf(*params);
    if (!mask) return PF_Err_NONE;
    MaskPlacement placement{params->transform, statics.downsample, statics.downsampledCentre, statics.downsample};
    Bounds localBox;
    if (const PF_Err err = maskControlBox(*mask, placement, localBox)) return err;
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    if (!perspective) return PF_Err_NONE;
    localBox.grow(strokeReach(*params, style) + 0.5);
    // A path scaled up by pointScale can reach the output from a box that lies off it.
    const bool scaledUp = std::fabs(params->pointScale) > 1.0;
    TextureParameters texture;
    if (!projectStroke(localBox, *perspective, statics, output, !scaledUp, texture)) return PF_Err_NONE;

    const double localScale = perspective->pixelScale(statics);
    params->lengthScale *= std::fabs(statics.scale) * perspective->m;
    scaleWidths(*params, style, localScale);
    placement.scale = localScale;

    Points points;
    const double pad = strokeReach(*params, style) + 0.5;
    const StrokeWorkFunc work = abortWork(in_data, statics.abortBudget);
    if (const PF_Err err = generatePathPoints(*params, *mask, placement, pad, work, points)) return err;
    return drawTextureStroke(in_data, suites, statics.abortBudget, bpc, input, output, lookOf(*params), style, points,
                             texture);
}

}  // namespace

PF_Err PathTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                  PF_LayerDef* output, PathDrawerParameters* params,
                                  const Common::StaticParameters& statics) {
    return drawPathTexture<StrokeStyle::Normal>(in_data, suites, bpc, input, output, params, statics);
}

PF_Err FadedPathTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                       PF_LayerDef* input, PF_LayerDef* output, PathDrawerParameters* params,
                                       const Common::StaticParameters& statics) {
    return drawPathTexture<StrokeStyle::Faded>(in_data, suites, bpc, input, output, params, statics);
}

}  // namespace Drawer
