// Another layer's image placed by position, rotation and scale, resampled through the host's area sampler, scaled
// by opacity and wipe, optionally lit, and blended into the output world. The Layer atom fills a
// LayerDrawerParameters block per drawn instance and calls LayerDrawer::execute with the source image as the input
// world; execute picks the plain drawer or the HLS, tint or fill leaf by the colour mode.
//
// The Layer atom's own names map onto the block: samplingRadius -> sampleRadius, light -> shading.
#pragma once

#include <cstdint>

#include "Drawer/Drawer.h"
#include "Drawer/LayerImage.h"
#include "OrvaneSampler.h"
#include "orvane/matrix.h"
#include "orvane/sampling.h"

namespace Drawer {

struct LayerDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    Orvane::Rect<int> region;   // source pixels holding the image's non-transparent pixels; bounds the drawn area
    Vector position;            // where the image's centre lands: output pixels (flat), local plane units (texture)
    Vector scale{1.0, 1.0};     // drawn size of one source pixel along the image's axes; negative mirrors
    double sampleRadius = 0.5;  // area-sample radius in source pixels, clamped to 0.5..50
    double rotation = 0.0;      // radians
    double opacity = 1.0;       // multiplier of the source alpha
    std::int32_t mode = 1;      // 1 HLS, 2 tint, 3 fill; any other value draws nothing
    // Fill: the colour; tint: per-channel multipliers; HLS: red the hue shift in degrees, green the lightness
    // factor, blue the saturation factor. The alpha is not read.
    Orvane::Color<float> color{1.0f, 0.0f, 1.0f, 1.0f};
    bool shading = false;             // multiply the drawn colour by lightColor
    Orvane::Color<float> lightColor;  // red, green and blue are read
    Common::WipeParameters wipe;
};

class LayerDrawer : public PixelLoops<LayerDrawer, DrawerBase<LayerDrawerParameters>> {
public:
    // Returns 0 or the host error code: the first sampling error stops drawing and is returned without the abort
    // poll. A mode outside 1..3 draws and polls nothing; a missing source or output world is
    // PF_Err_BAD_CALLBACK_PARAM.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LayerDrawerParameters* params);

    // Takes the depth's sampling suite from the handler here, on the calling thread, so that no band acquires it
    // and a missing suite throws before any band runs.
    LayerDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                PF_LayerDef* output, LayerDrawerParameters* params);

    // The image's own colours, lit when shading is on.
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

    // Host threads from 3 rows per thread.
    bool doMultithread() const;
    // The base's pixel and an area sample at each of its samples.
    std::int64_t pixelWork() const { return PixelLoops::pixelWork() + kSamplesPerPixel * areaSampleWork(sampling); }

protected:
    // The pixel loop of every leaf: skip opaque destinations, area-sample the source point, leave samples of alpha
    // 0, scale the alpha by opacity and wipe (truncated), then `colourStep(sample, alpha)` sets the alpha and the
    // colour and says whether the pixel is blended. The first sampling error ends sampling in the band (later
    // samples count as transparent); the band finishes its row and returns it.
    template <typename Pixel, typename ColourStep>
    PF_Err drawBand(const Orvane::Rect<int>& band, ColourStep colourStep) const;

    PF_SampPB sampling{};
    Orvane::Matrix3<double> sourceMatrix;  // output point -> source point
};

template <typename Pixel, typename ColourStep>
PF_Err LayerDrawer::drawBand(const Orvane::Rect<int>& band, ColourStep colourStep) const {
    using Depth = DepthOf<Pixel>;
    const auto& m = sourceMatrix.m;
    PF_Err result = PF_Err_NONE;
    withBlend<Pixel>(params->blendIndex, [&](auto blend) {
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* row = rowOf<Pixel>(*output, y);
            const double rowX = y * m[1][0] + m[2][0];
            const double rowY = y * m[1][1] + m[2][1];
            for (int x = band.left; x < band.right; ++x) {
                Pixel& dst = row[x];
                if (skipped(dst) || result != PF_Err_NONE) continue;
                Pixel sample{};
                result = Orvane::area_sample(in_data, suites, Common::toFixedClamped(rowX + x * m[0][0]),
                                             Common::toFixedClamped(rowY + x * m[0][1]), &sampling, &sample);
                if (result != PF_Err_NONE || !Depth::visible(sample.alpha)) continue;
                const double k = wipeFunc ? params->opacity * wipeFunc(x, y) : params->opacity;
                if (colourStep(sample, Depth::toAlpha(sample.alpha * k))) dst = blend(sample, dst);
            }
            if (result != PF_Err_NONE) return;
        }
    });
    return result;
}

}  // namespace Drawer
