/*
 * Builds the flat layer drawer and sends execute to the leaf that the block's colour mode asks
 * for. The constructor derives the sampling block, the output-to-source matrix, the wipe function
 * and the drawn area from the block, all before any band runs. filterMain hands drawBand a colour
 * step that keeps the image's colours and lights them when shading is on; the HLS, tint and fill
 * leaves reuse the same constructor and loop.
 */
#include "Drawer/LayerDrawer.h"

#include "Drawer/LayerColour.h"
#include "Drawer/LayerFillDrawer.h"
#include "Drawer/LayerHlsDrawer.h"
#include "Drawer/LayerImage.h"
#include "Drawer/LayerTintDrawer.h"

namespace Drawer {

LayerDrawer::LayerDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                         PF_LayerDef* output, LayerDrawerParameters* params)
    : PixelLoops(in_data, suites, bpc, input, output, params),
      sampling(layerSampling(params->sampleRadius, input)),
      sourceMatrix(layerSourceMatrix(*params, *input)) {
    acquireSamplingSuite(suites, bpc);
    // The wipe box and the region corners are needed in output pixels, so the source map is
    // inverted once here and shared by both.
    const Orvane::Matrix3<double> toOutput = sourceMatrix.inverse();
    wipeFunc = wipeFor(params->wipe, layerWipeBox(toOutput, *input));
    // The flat area truncates its bounds toward zero, while the texture drawer rounds them
    // outward.
    area = layerPixelArea(layerRegionCorners(*params, toOutput), output, AreaRounding::TowardZero);
}

PF_Err LayerDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                            PF_LayerDef* output, LayerDrawerParameters* params) {
    const LayerLeaf leaf = layerLeafOf(*params);
    // The leaf is tested before the worlds, so a mode outside 1..3 returns 0 even when a world is
    // missing.
    if (leaf == LayerLeaf::None) return PF_Err_NONE;
    if (!input || !output) return PF_Err_BAD_CALLBACK_PARAM;
    switch (leaf) {
        case LayerLeaf::Hls:
            return drawShape<LayerHlsDrawer>(in_data, suites, bpc, input, output, params);
        case LayerLeaf::Tint:
            return drawShape<LayerTintDrawer>(in_data, suites, bpc, input, output, params);
        case LayerLeaf::Fill:
            return drawShape<LayerFillDrawer>(in_data, suites, bpc, input, output, params);
        default:
            // Only Plain reaches this case, since None has already returned: it is a mode whose
            // settings change nothing, drawn with the image's own colours.
            return drawShape<LayerDrawer>(in_data, suites, bpc, input, output, params);
    }
}

bool LayerDrawer::doMultithread() const {
    return layerRowsWorthThreads(area, params->threadCount);
}

template <typename Pixel>
PF_Err LayerDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const bool shading = params->shading;
    const Orvane::Color<float> light = params->lightColor;
    return drawBand<Pixel>(band, [shading, light](Pixel& sample, AlphaOf<Pixel> alpha) {
        // A sample whose alpha truncated to 0 after opacity and wipe is not blended.
        if (!DepthOf<Pixel>::visible(alpha)) return false;
        sample = withAlpha(sample, alpha);
        if (shading) applyLight(sample, light);
        return true;
    });
}

template PF_Err LayerDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err LayerDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err LayerDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
