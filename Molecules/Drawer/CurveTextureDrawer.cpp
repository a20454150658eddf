/*
 * Draws a Bezier stroke in perspective. The stroke's local box is projected first. Only if it
 * lands on screen are the points and widths scaled in place to local pixels, then sampled with
 * generateCurvePoints and drawn through the projection. Unlike the flat drawer, it polls the
 * command's abort budget held in the statics.
 */
#include "Drawer/CurveTextureDrawer.h"

#include "Drawer/CurveDrawer.h"
#include "Drawer/StrokePipeline.h"

namespace Drawer {

namespace {

template <StrokeStyle style>
PF_Err drawCurveTexture(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                        PF_LayerDef* output, CurveDrawerParameters* params, const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    // With no perspective, nothing is drawn, 0 is returned and the block is untouched.
    if (!perspective) return PF_Err_NONE;
    Bounds localBox = controlBox(*params);
    // The box is grown by the reach in the block's own units, before any scaling.
    localBox.grow(strokeReach(*params, style));
    TextureParameters texture;
    // An early return here leaves the block unscaled, so only curves that will be drawn are
    // scaled.
    if (!projectStroke(localBox, *perspective, statics, output, true, texture)) return PF_Err_NONE;

    const double localScale = perspective->pixelScale(statics);
    // The block keeps these scaled values after the call returns.
    for (Vector& p : params->points) p = p * localScale;
    scaleWidths(*params, style, localScale);

    Points points;
    // The pad is worked out again from the scaled widths, so it is in local pixels like the
    // points.
    const double pad = strokeReach(*params, style) + 0.5;
    if (const PF_Err err = generateCurvePoints(*params, pad, abortWork(in_data, statics.abortBudget), points)) {
        return err;
    }
    return drawTextureStroke(in_data, suites, statics.abortBudget, bpc, input, output, lookOf(*params), style, points,
                             texture);
}

}  // namespace

PF_Err CurveTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                   PF_LayerDef* input, PF_LayerDef* output, CurveDrawerParameters* params,
                                   const Common::StaticParameters& statics) {
    return drawCurveTexture<StrokeStyle::Normal>(in_data, suites, bpc, input, output, params, statics);
}

PF_Err FadedCurveTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                        PF_LayerDef* input, PF_LayerDef* output, CurveDrawerParameters* params,
                                        const Common::StaticParameters& statics) {
    return drawCurveTexture<StrokeStyle::Faded>(in_data, suites, bpc, input, output, params, statics);
}

}  // namespace Drawer
