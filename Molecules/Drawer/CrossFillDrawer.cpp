/*
 * Fills a flat cross pixel by pixel. Each pixel's coverage is the product of soft edges along and
 * across the nearer bar, times a thinness factor and the fill alpha. With round caps, the end
 * disc's coverage is used where the bar covers only partly.
 */
#include "Drawer/CrossFillDrawer.h"

namespace Drawer {

template <typename Pixel>
PF_Err CrossFillDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    // Crosses thinner than a pixel draw fainter.
    const double thin = std::clamp(std::min(halfLength, halfThickness), 0.0, 1.0);
    const double L = halfLength;
    const double N = halfThickness;
    withCaps([&](auto roundCaps) {
        forEachPixel<Pixel>(band, [&](const auto& painter, Pixel& dst, int x, int y, const Local& p) {
            double alpha;
            if constexpr (roundCaps) {
                double b = ramp(L - p.major) * ramp(N - p.minor);
                // Only pixels the bar leaves partly covered look at the end disc. Taking the max
                // joins the half disc beyond the bar end to the bar without adding the two
                // coverages.
                if (b < 1.0) b = std::max(b, ramp(N - endDistance(p)));
                alpha = b * (colour.alpha * thin);
            } else {
                // With butt ends the bar stops square at L along its axis, with nothing beyond it.
                alpha = ramp(L - p.major) * thin * ramp(N - p.minor) * colour.alpha;
            }
            painter.paint(dst, x, y, colour, Depth::toAlpha(alpha));
        });
    });
    return PF_Err_NONE;
}

// One instantiation for each of the host's 8-bit, 16-bit and float pixel types.
template PF_Err CrossFillDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CrossFillDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CrossFillDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
