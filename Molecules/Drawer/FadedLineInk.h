// What the soft line circle, line polygon and polyline drawers share: a line of half width h whose coverage
// follows the soft-edge profile across it, from each pixel's distance D to the line.
#pragma once

#include <algorithm>

#include "Drawer/BandWalk.h"
#include "Drawer/FadeProfile.h"
#include "Drawer/LineDrawerParameters.h"

namespace Drawer {

// Leaf gives `double distance(int x, int y) const`, the largest double for a pixel the line cannot reach.
template <typename Leaf>
class FadedLineInk : public FadedLoops<Leaf, DrawerBase<LineDrawerParameters>> {
    using Base = FadedLoops<Leaf, DrawerBase<LineDrawerParameters>>;

public:
    FadedLineInk(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                 PF_LayerDef* output, LineDrawerParameters* params)
        : Base(in_data, suites, bpc, input, output, params),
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
    static constexpr double kMinFadeWidth = 1e-6;

    template <typename Pixel, typename Coverage>
    void paint(const Orvane::Rect<int>& band, Coverage coverage) const {
        const Leaf& leaf = static_cast<const Leaf&>(*this);
        const SoftEdge edge{halfWidth, coreRadius, fadeWidth, this->params->power, hostPow(this->in_data)};
        const Pixel colour = sourcePixel<Pixel>(this->params->fillColor);
        walkPixels<Pixel>(
            *this->output, band, this->params->blendIndex, this->skipOpaque, this->wipeFunc, [](int y) { return y; },
            [&](const auto& painter, Pixel& dst, int x, int y, int) {
                const double a = coverage(edge, leaf.distance(x, y));
                painter.paint(dst, x, y, colour, DepthOf<Pixel>::toAlpha(a * colour.alpha));
            });
    }
};

}  // namespace Drawer
