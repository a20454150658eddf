#include "Drawer/FadedCircleDrawer.h"

#include <algorithm>

namespace Drawer {

namespace {
constexpr double kMinFadeWidth = 1e-6;
}  // namespace

FadedCircleDrawer::FadedCircleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                     PF_LayerDef* input, PF_LayerDef* output, CircleDrawerParameters* params)
    : DrawerBase(in_data, suites, bpc, input, output, params),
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
    }
}

PF_Err FadedCircleDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                  PF_LayerDef* input, PF_LayerDef* output, CircleDrawerParameters* params) {
    return drawShape<FadedCircleDrawer>(in_data, suites, bpc, input, output, params);
}

PF_Err FadedCircleDrawer::filter8(const Orvane::Rect<int>& band, bool) { return filterFaded<PF_Pixel>(band); }
PF_Err FadedCircleDrawer::filter16(const Orvane::Rect<int>& band, bool) { return filterFaded<PF_Pixel16>(band); }
PF_Err FadedCircleDrawer::filter32(const Orvane::Rect<int>& band, bool) { return filterFaded<PF_PixelFloat>(band); }

template <typename Pixel>
PF_Err FadedCircleDrawer::filterFaded(const Orvane::Rect<int>& band) {
    return params->invert ? filterInvert<Pixel>(band, false) : filterNormal<Pixel>(band, false);
}

template <typename Pixel>
PF_Err FadedCircleDrawer::filterNormal(const Orvane::Rect<int>& band, bool) {
    const SoftEdge edge{radius, coreRadius, fadeWidth, params->fadePower};
    drawBand<Pixel>(band, [edge](double d) { return edge.normal(d); });
    return PF_Err_NONE;
}

template <typename Pixel>
PF_Err FadedCircleDrawer::filterInvert(const Orvane::Rect<int>& band, bool) {
    const SoftEdge edge{radius, coreRadius, fadeWidth, params->fadePower};
    drawBand<Pixel>(band, [edge](double d) { return edge.inverted(d); });
    return PF_Err_NONE;
}

template <typename Pixel, typename Coverage>
void FadedCircleDrawer::drawBand(const Orvane::Rect<int>& band, Coverage coverage) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    const double* dx2Of = params->columnOffsetsSquared.data();
    withBlend<Pixel>(params->blendIndex, [&](auto blend) {
        const Painter<Pixel, decltype(blend)> painter(blend, wipeFunc);
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* row = rowOf<Pixel>(*output, y);
            const double dy = y - params->center.y;
            const double dy2 = dy * dy;
            for (int x = band.left; x < band.right; ++x) {
                Pixel& dst = row[x];
                if (skipped(dst)) continue;
                const double d2 = dx2Of[x - area.left] + dy2;
                if (d2 > outerRadiusSquared) continue;
                painter.paint(dst, x, y, colour, Depth::toAlpha(coverage(std::sqrt(d2)) * colour.alpha));
            }
        }
    });
}

}  // namespace Drawer
