#include "Drawer/FadedCircleDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Drawer {

FadedCircleDrawer::FadedCircleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                     PF_LayerDef* input, PF_LayerDef* output, CircleDrawerParameters* params)
    : FadedLoops(in_data, suites, bpc, input, output, params),
      radius(params->size * 0.5),
      coreRadius(params->holeRatio * (radius + 0.5)),
      fadeWidth(std::max(radius + 0.5 - coreRadius, kMinFadeWidth)),
      outerRadiusSquared((radius + 0.5) * (radius + 0.5)) {
    params->fillColor.alpha = static_cast<float>(params->opacity);

    const double R = radius + 0.5;
    wipeFunc = wipeFor(params->wipe, placeWipeBox({Vector(-R, -R), Vector(R, -R), Vector(R, R), Vector(-R, R)},
                                                  params->rotation, params->center, params->flipX, params->flipY));
    const Vector& c = params->center;
    area = pixelArea(c.x - radius, c.y - radius, c.x + radius, c.y + radius, output, 1.5);

    const int columns = area.width();
    if (columns > 0) {
        params->columnOffsetsSquared.resize(static_cast<std::size_t>(columns));
        for (int k = 0; k < columns; ++k) {
            const double dx = (area.left + k) - c.x;
            params->columnOffsetsSquared[k] = dx * dx;
        }
        findMirrorColumns();
    }
}

// A centre on a whole or half pixel makes column 2 cx - x the mirror of x: the same dx², so the same d² in every
// row. Only a mirror whose dx² is bit for bit the same is kept.
void FadedCircleDrawer::findMirrorColumns() {
    const std::vector<double>& dx2 = params->columnOffsetsSquared;
    const int columns = static_cast<int>(dx2.size());
    mirrorColumn.assign(dx2.size(), -1);
    const double twiceCentre = 2.0 * params->center.x;
    if (!(std::fabs(twiceCentre) < 1e9) || twiceCentre != std::floor(twiceCentre)) return;
    const long long sum = static_cast<long long>(twiceCentre) - 2LL * area.left;  // k + its mirror
    for (int k = 0; k < columns; ++k) {
        const long long m = sum - k;
        if (m >= 0 && m < k && dx2[m] == dx2[k]) mirrorColumn[k] = static_cast<int>(m);
    }
}

PF_Err FadedCircleDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                  PF_LayerDef* input, PF_LayerDef* output, CircleDrawerParameters* params) {
    return drawShape<FadedCircleDrawer>(in_data, suites, bpc, input, output, params);
}

template <typename Pixel>
PF_Err FadedCircleDrawer::filterNormal(const Orvane::Rect<int>& band, bool) {
    const SoftEdge edge{radius, coreRadius, fadeWidth, params->fadePower, hostPow(in_data)};
    drawBand<Pixel>(band, [edge](double d) { return edge.normal(d); });
    return PF_Err_NONE;
}

template <typename Pixel>
PF_Err FadedCircleDrawer::filterInvert(const Orvane::Rect<int>& band, bool) {
    const SoftEdge edge{radius, coreRadius, fadeWidth, params->fadePower, hostPow(in_data)};
    drawBand<Pixel>(band, [edge](double d) { return edge.inverted(d); });
    return PF_Err_NONE;
}

// The alpha of a pixel depends on its d² alone: a column whose mirror already got its alpha in this row reuses
// it, which halves the power curves of a centred circle. A mirror left out (its pixel was skipped) is no help.
template <typename Pixel, typename Coverage>
void FadedCircleDrawer::drawBand(const Orvane::Rect<int>& band, Coverage coverage) {
    using Depth = DepthOf<Pixel>;
    using Alpha = AlphaOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    const double* dx2Of = params->columnOffsetsSquared.data();
    const std::size_t columns = params->columnOffsetsSquared.size();
    std::vector<Alpha> alphaOf(columns);
    std::vector<int> alphaRow(columns, band.top - 1);  // the row each alpha was worked out for
    withBlend<Pixel>(params->blendIndex, [&](auto blend) {
        const Painter<Pixel, decltype(blend)> painter(blend, wipeFunc);
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* row = rowOf<Pixel>(*output, y);
            const double dy = y - params->center.y;
            const double dy2 = dy * dy;
            for (int x = band.left; x < band.right; ++x) {
                Pixel& dst = row[x];
                if (skipped(dst)) continue;
                const int k = x - area.left;
                const double d2 = dx2Of[k] + dy2;
                if (d2 > outerRadiusSquared) continue;
                const int mirror = mirrorColumn[k];
                if (mirror >= 0 && alphaRow[mirror] == y) {
                    alphaOf[k] = alphaOf[mirror];
                } else {
                    alphaOf[k] = Depth::toAlpha(coverage(std::sqrt(d2)) * colour.alpha);
                }
                alphaRow[k] = y;
                painter.paint(dst, x, y, colour, alphaOf[k]);
            }
        }
    });
}

ORVANE_FADED_LOOPS(FadedCircleDrawer);

}  // namespace Drawer
