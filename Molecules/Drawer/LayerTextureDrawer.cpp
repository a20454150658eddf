/*
 * Builds the texture layer drawer. execute carries the source region's corners into local plane
 * units, scales them onto the sprite's plane, prepares the texture record and sends the call to
 * the leaf for the colour mode. The constructor then builds the sampling block, the
 * local-to-source matrix, the wipe and the outward-rounded area. filterMain hands drawBand the
 * identity colour step, so the sampled colours pass unchanged to the light and the four-sample
 * average.
 */
#include "Drawer/LayerTextureDrawer.h"

#include <algorithm>

#include "Drawer/LayerFillTextureDrawer.h"
#include "Drawer/LayerHlsTextureDrawer.h"
#include "Drawer/LayerImage.h"
#include "Drawer/LayerTintTextureDrawer.h"

namespace Drawer {

namespace {
// The sample radius is never divided by less: a vanishing plane samples with the largest radius.
constexpr double kMinRadiusDivisor = 1e-5;
}  // namespace

LayerTextureDrawer::LayerTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                       PF_LayerDef* input, PF_LayerDef* output, LayerDrawerParameters* params,
                                       const TextureParameters* texture)
    : PixelLoops(in_data, suites, bpc, input, output, params, texture),
      sampling(layerSampling(params->sampleRadius, input)),
      sourceMatrix(layerSourceMatrix(*params, *input)) {
    acquireSamplingSuite(suites, bpc);
    // The wipe box lies in the local plane; flips never reorder it here.
    wipeFunc = wipeFor(params->wipe, layerWipeBox(sourceMatrix.inverse(), *input));
    // The area follows the projected screen quad, and outward rounding keeps the partly covered
    // pixels at its edges.
    area = layerPixelArea(texture->screenQuad, output, AreaRounding::Outward);
}

PF_Err LayerTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                   PF_LayerDef* input, PF_LayerDef* output, LayerDrawerParameters* params,
                                   const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    // A record without a perspective returns 0 before the worlds are checked.
    if (!perspective) return PF_Err_NONE;
    // The block is changed here even when a later check returns early. For example, radius 1 at
    // pixel scale 0.25 becomes 4. A scale at or below 1e-5 divides by 1e-5, and layerSampling then
    // clamps the result to 50.
    params->sampleRadius /= std::max(perspective->pixelScale(statics), kMinRadiusDivisor);
    if (!input || !output) return PF_Err_BAD_CALLBACK_PARAM;

    TextureParameters texture;
    // These are the same region corners the flat drawer maps to output pixels, here taken into
    // local plane units through the inverse source map.
    texture.localQuad = layerRegionCorners(*params, layerSourceMatrix(*params, *input).inverse());
    Quad planeCorners;
    // localQuad stays unscaled; only the copy given to prepareTexture carries the perspective's
    // ratio.
    for (std::size_t i = 0; i < planeCorners.size(); ++i) planeCorners[i] = perspective->ratio * texture.localQuad[i];
    if (!prepareTexture(planeCorners, statics, texture)) return PF_Err_NONE;

    // Unlike the flat execute, the leaf is tested after the worlds, so a missing world is an error
    // even for a mode outside 1..3.
    switch (layerLeafOf(*params)) {
        case LayerLeaf::Plain:
            return drawTextureShape<LayerTextureDrawer>(in_data, suites, bpc, input, output, params, &texture);
        case LayerLeaf::Hls:
            return drawTextureShape<LayerHlsTextureDrawer>(in_data, suites, bpc, input, output, params, &texture);
        case LayerLeaf::Tint:
            return drawTextureShape<LayerTintTextureDrawer>(in_data, suites, bpc, input, output, params, &texture);
        case LayerLeaf::Fill:
            return drawTextureShape<LayerFillTextureDrawer>(in_data, suites, bpc, input, output, params, &texture);
        case LayerLeaf::None:
            break;
    }
    return PF_Err_NONE;
}

bool LayerTextureDrawer::doMultithread() const { return layerRowsWorthThreads(area, params->threadCount); }

template <typename Pixel>
PF_Err LayerTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    // The identity colour step draws the sampled float colour as it is.
    return drawBand<Pixel>(band, [](const Color& c) { return c; });
}

template PF_Err LayerTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err LayerTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err LayerTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
