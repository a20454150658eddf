#include "Drawer/CrossFillStrokeTextureDrawer.h"

namespace Drawer {

// The stroke covers the whole cross grown by its width; the fill laid over it hides it inside. Round ends use
// the end disc's distance alone once past the bar. The depth colour is read at the sample's output position.
template <typename Pixel>
PF_Err CrossFillStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color fill = params->fillColor;
    const Color stroke = params->strokeColor;
    const double tf = thinFill();
    const double ts = thinStroke();
    const double L = halfLength;
    const double N = halfThickness;
    const double w = strokeWidth;
    withCaps([&](auto roundCaps) {
        drawSamples<Pixel>(band, [&](double lx, double ly, double sx, double sy) {
            const Local p = crossAt(lx, ly);
            double fa, sa;
            if constexpr (roundCaps) {
                const double d = p.major < L ? p.minor : endDistance(p);
                fa = tf * ramp(N - d);
                sa = ts * ramp(N + w - d);
            } else {
                fa = tf * ramp(L - p.major) * ramp(N - p.minor);
                sa = ts * ramp(L + w - p.major) * ramp(N + w - p.minor);
            }
            const Color combined = fillOverStrokeSample(fill, stroke, static_cast<float>(fa), static_cast<float>(sa));
            const float a = fill.alpha * combined.alpha;
            if (!(a > 0.0f)) return Color();
            return finishSample<WipeProduct::Float>(combined, a, lx, ly, Vector(sx, sy));
        });
    });
    return PF_Err_NONE;
}

template PF_Err CrossFillStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CrossFillStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CrossFillStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
