// What the soft line circle, line polygon and polyline drawers share, flat and on a sprite's plane: a line of half
// width h whose coverage follows the soft-edge profile across it, from each pixel's (or sample's) distance D to
// the line.
#pragma once

#include <algorithm>
#include <type_traits>

#include "Drawer/BandWalk.h"
#include "Drawer/FadeProfile.h"
#include "Drawer/LineDrawerParameters.h"
#include "Drawer/SquareTexture.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

// Base is DrawerBase or TextureDrawerBase of the line block. Leaf gives `double distance(x, y) const`, at a pixel
// in output coordinates or at a local point on the plane, the largest double where the line cannot reach.
template <typename Leaf, typename Base>
class FadedLineInk : public FadedLoops<Leaf, Base> {
    static constexpr bool kOnPlane = std::is_base_of_v<TextureDrawerBase<LineDrawerParameters>, Base>;

public:
    // The arguments of Base's constructor, the block sixth.
    template <typename... Texture>
    FadedLineInk(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                 PF_LayerDef* output, LineDrawerParameters* params, Texture... texture)
        : FadedLoops<Leaf, Base>(in_data, suites, bpc, input, output, params, texture...),
          halfWidth(params->width * 0.5),
          coreRadius(params->innerThickness * (halfWidth + 0.5)),
          fadeWidth(std::max(halfWidth + 0.5 - coreRadius, kMinFadeWidth)) {}

    template <typename Pixel>
    PF_Err filterNormal(const Orvane::Rect<int>& band, bool) {
        paint<Pixel>(band, [](const SoftEdge& edge, double D) { return edge.normal(D); });
        return PF_Err_NONE;
    }

    template <typename Pixel>
    PF_Err filterInvert(const Orvane::Rect<int>& band, bool) {
        paint<Pixel>(band, [](const SoftEdge& edge, double D) { return edge.inverted(D); });
        return PF_Err_NONE;
    }

protected:
    double halfWidth;
    double coreRadius;
    double fadeWidth;

private:
    // On a plane the depth colour is read at the sample's output position.
    template <typename Pixel, typename Coverage>
    void paint(const Orvane::Rect<int>& band, Coverage coverage) const {
        const Leaf& leaf = static_cast<const Leaf&>(*this);
        const SoftEdge edge{halfWidth, coreRadius, fadeWidth, this->params->power, hostPow(this->in_data)};
        if constexpr (kOnPlane) {
            using Color = Orvane::Color<float>;
            const Color colour = this->params->fillColor;
            this->template drawSamples<Pixel>(band, [&](double u, double v, double sx, double sy) -> Color {
                const float alpha = static_cast<float>(coverage(edge, leaf.distance(u, v)) * colour.alpha);
                if (!(alpha > 0.0f)) return {};
                return this->template finishSample<WipeProduct::Float>(colour, alpha, u, v, Vector(sx, sy));
            });
        } else {
            const Pixel colour = sourcePixel<Pixel>(this->params->fillColor);
            walkPixels<Pixel>(
                *this->output, band, this->params->blendIndex, this->skipOpaque, this->wipeFunc,
                [](int y) { return y; },
                [&](const auto& painter, Pixel& dst, int x, int y, int) {
                    const double a = coverage(edge, leaf.distance(x, y));
                    painter.paint(dst, x, y, colour, DepthOf<Pixel>::toAlpha(a * colour.alpha));
                });
        }
    }
};

// The body of a soft line's `execute` on a sprite's plane, for a line within the circle of the block's `radius`
// about its `center`: that circle's square is projected, and `radius` and `width` are scaled into the local frame.
template <typename Leaf>
PF_Err drawFadedLineOnPlane(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                            PF_LayerDef* output, LineDrawerParameters* params,
                            const Common::StaticParameters& statics) {
    TextureParameters texture;
    const double halfExtent = params->radius + params->width * 0.5;
    if (!prepareSquareTexture(params->center, halfExtent, {&params->radius, &params->width}, statics, texture)) {
        return PF_Err_NONE;
    }
    return drawTextureShape<Leaf>(in_data, suites, bpc, input, output, params, &texture);
}

}  // namespace Drawer
