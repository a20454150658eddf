#include "Drawer/CrossStrokeDrawer.h"

namespace Drawer {

// The band is every point within the stroke width of either bar's side, so the concave corners come out square.
template <typename Pixel>
PF_Err CrossStrokeDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->strokeColor);
    // Strokes narrower than a pixel draw fainter.
    const double thin = std::clamp(strokeWidth, 0.0, 1.0);
    const double L = halfLength;
    const double N = halfThickness;
    const double w = strokeWidth;
    withCaps([&](auto roundCaps) {
        forEachPixel<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, const Local& p) {
            double c;
            if constexpr (roundCaps) {
                const double d = p.major < L ? p.minor : endDistance(p);
                c = ramp(N + w - d) * ramp(d - N);
            } else if (p.major < L - 0.5) {
                c = ramp(N + w - p.minor) * ramp(p.minor - N);
            } else {
                c = ramp(L + w - p.major) * ramp(N + w - p.minor);
                if (p.minor < N) c *= ramp(p.major - L);
            }
            painter.paint(dst, x, y, colour, Depth::toAlpha(c * thin * colour.alpha));
        });
    });
    return PF_Err_NONE;
}

template PF_Err CrossStrokeDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CrossStrokeDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CrossStrokeDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
