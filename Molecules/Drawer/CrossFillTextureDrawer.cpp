#include "Drawer/CrossFillTextureDrawer.h"

namespace Drawer {

// Round ends take the larger of the bar's and the end disc's coverage. The depth colour is read at the sample's
// output position.
template <typename Pixel>
PF_Err CrossFillTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color fill = params->fillColor;
    const double thin = thinFill();
    const double L = halfLength;
    const double N = halfThickness;
    withCaps([&](auto roundCaps) {
        drawSamples<Pixel>(band, [&](double lx, double ly, double sx, double sy) {
            const Local p = crossAt(lx, ly);
            double c = ramp(L - p.major) * ramp(N - p.minor);
            if constexpr (roundCaps) {
                if (c < 1.0) c = std::max(c, ramp(N - endDistance(p)));
            }
            const auto a = static_cast<float>(fill.alpha * (thin * c));
            if (!(a > 0.0f)) return Color();
            return finishSample<WipeProduct::Float>(fill, a, lx, ly, Vector(sx, sy));
        });
    });
    return PF_Err_NONE;
}

template PF_Err CrossFillTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CrossFillTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CrossFillTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
