#include "Drawer/QuadrangleStrokeTextureDrawer.h"

namespace Drawer {

// No factor for thin strokes: a stroke narrower than a unit is anti-aliased on both sides only.
template <typename Pixel>
PF_Err QuadrangleStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color stroke = params->strokeColor;
    drawSamples<Pixel>(band, [&](double lx, double ly) {
        const double d = signedDistance<true>(lx, ly);
        const float a = static_cast<float>(stroke.alpha * ramp(strokeWidth - d) * ramp(d));
        if (!(a > 0.0f)) return Color();
        return finishSample<WipeProduct::Double>(stroke, a, lx, ly);
    });
    return PF_Err_NONE;
}

template PF_Err QuadrangleStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err QuadrangleStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
