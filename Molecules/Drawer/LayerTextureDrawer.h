// The layer image laid out on its sprite's plane exactly as the flat drawer lays it out in the output world (the
// same block; `position` and `scale` in local plane units), seen through the camera ("Texture Z" mode). Every
// output pixel averages four sub-samples carried back through the inverse projection and the source map into the
// source image. execute divides the block's `sampleRadius` in place by the local pixel scale, so the caller fills
// the block again before every call.
#pragma once

#include "Drawer/LayerDrawer.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

class LayerTextureDrawer : public PixelLoops<LayerTextureDrawer, TextureDrawerBase<LayerDrawerParameters>> {
public:
    // Returns 0 or the host error code: the first sampling error stops drawing and is returned without the abort
    // poll. Nothing is drawn (and 0 returned) for a mode outside 1..3, a record that cannot be drawn, a corner the
    // camera cannot see or a degenerate projected quad; a missing source or output world is
    // PF_Err_BAD_CALLBACK_PARAM.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, LayerDrawerParameters* params, const Common::StaticParameters& statics);

    // Takes the depth's sampling suite from the handler here, on the calling thread.
    LayerTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                       PF_LayerDef* output, LayerDrawerParameters* params, const TextureParameters* texture);

    // The image's own colours.
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

    // Host threads from 3 rows per thread.
    bool doMultithread() const;
    // The base's pixel and an area sample at each of its samples.
    std::int64_t pixelWork() const { return PixelLoops::pixelWork() + kSamplesPerPixel * areaSampleWork(sampling); }

protected:
    // The four-sample loop of every leaf. A sub-sample area-samples the source at its local point and is
    // transparent where the source is; its alpha is the source alpha times opacity and wipe, `colour(source)` its
    // red, green and blue (lit when shading is on), or with "Z Depth" the depth colour at its output position. The
    // first sampling error ends sampling in the band (later sub-samples are transparent); the band finishes its row
    // and returns it.
    template <typename Pixel, typename Colour>
    PF_Err drawBand(const Orvane::Rect<int>& band, Colour colour) const;

    PF_SampPB sampling{};
    Orvane::Matrix3<double> sourceMatrix;  // local point -> source point
};

template <typename Pixel, typename Colour>
PF_Err LayerTextureDrawer::drawBand(const Orvane::Rect<int>& band, Colour colour) const {
    const MapFunc& toLocal = texture->inverseMap;
    PF_Err result = PF_Err_NONE;
    const auto sampleAt = [&](double sx, double sy) -> Color {
        if (result != PF_Err_NONE) return Color();
        const Vector local = toLocal(sx, sy);
        if (!std::isfinite(local.x) || !std::isfinite(local.y)) return Color();
        const Vector source = Orvane::transformPoint(sourceMatrix, local);
        Pixel pixel{};
        result = Orvane::area_sample(in_data, suites, Common::toFixedClamped(source.x),
                                     Common::toFixedClamped(source.y), &sampling, &pixel);
        if (result != PF_Err_NONE || !DepthOf<Pixel>::visible(pixel.alpha)) return Color();
        const Color c = Orvane::toColor(pixel);
        const double k = wipeFunc ? params->opacity * wipeFunc(local.x, local.y) : params->opacity;
        const float alpha = static_cast<float>(c.alpha * k);
        if (!(alpha > 0.0f)) return Color();
        if (texture->depthColor) return texture->depthColor(sx, sy, alpha);
        Color drawn = colour(c);
        if (params->shading) {
            drawn.red *= params->lightColor.red;
            drawn.green *= params->lightColor.green;
            drawn.blue *= params->lightColor.blue;
        }
        drawn.alpha = alpha;
        return drawn;
    };
    drawOutputSamples<Pixel>(band, sampleAt, [&] { return result != PF_Err_NONE; });
    return result;
}

}  // namespace Drawer
