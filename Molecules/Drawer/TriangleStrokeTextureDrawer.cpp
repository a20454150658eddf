#include "Drawer/TriangleStrokeTextureDrawer.h"

namespace Drawer {

// From half a local unit inside every edge the inner coverage is 1 and the sample weighs nothing.
template <typename Pixel>
PF_Err TriangleStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color stroke = params->strokeColor;
    const double strokeAlpha = stroke.alpha * strokeFactor();
    drawSamples<Pixel>(band, [&](double lx, double ly) {
        const float a = static_cast<float>((1.0 - inner(lx, ly)) * strokeAlpha * outer(lx, ly));
        if (!(a > 0.0f)) return Color();
        return finishSample<WipeProduct::Double>(stroke, a, lx, ly);
    });
    return PF_Err_NONE;
}

template PF_Err TriangleStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err TriangleStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
