#include "Drawer/CircleFillTextureDrawer.h"

#include <cmath>

namespace Drawer {

template <typename Pixel>
PF_Err CircleFillTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Prepared fill = prepare(params->fillColor, ring.fillCap);
    drawSamples<Pixel>(band, [&](double lx, double ly) { return sample(fill, lx, ly); });
    return PF_Err_NONE;
}

// Samples inside the hole square or wholly inside the ring (both axes between the hole's outer edge and the inner
// square) are decided without a square root.
CircleFillTextureDrawer::Color CircleFillTextureDrawer::sample(const Prepared& fill, double lx, double ly) const {
    const double ax = std::fabs(lx);
    const double ay = std::fabs(ly);
    if (ax < ring.holeSquare && ay < ring.holeSquare) return {};
    float a = fill.base;
    if (needsExactTest(ax) || needsExactTest(ay)) {
        const double d2 = ax * ax + ay * ay;
        if (d2 > ring.fillReject) return {};
        const double d = std::sqrt(d2);
        a = static_cast<float>(fill.base * ramp(ring.r - d) * ramp(d - ring.h));
        if (!(a > 0.0f)) return {};
    }
    return finishSample<WipeProduct::Float>(fill.colour, a, lx, ly);
}

template PF_Err CircleFillTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleFillTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleFillTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
