#include "Drawer/CircleWipingFillStrokeTextureDrawer.h"

#include <algorithm>
#include <cmath>

namespace Drawer {

CircleWipingFillStrokeTextureDrawer::CircleWipingFillStrokeTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites,
                                                                         Orvane::Bpc bpc, PF_LayerDef* input,
                                                                         PF_LayerDef* output,
                                                                         CircleDrawerParameters* params,
                                                                         const TextureParameters* texture)
    : PixelLoops(in_data, suites, bpc, input, output, params, texture), arc(in_data, *params, radius) {}

template <typename Pixel>
PF_Err CircleWipingFillStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Prepared fill{params->fillColor, params->fillColor.alpha};
    const Color stroke = params->strokeColor;
    drawSamples<Pixel>(band, [&](double lx, double ly) { return sample(fill, stroke, lx, ly); });
    return PF_Err_NONE;
}

// The arc's fill over its circular stroke, plus one-sided bands outside the straight edges (the fill covers their
// inner side). No shortcut for a fully covered fill here.
CircleWipingFillStrokeTextureDrawer::Color CircleWipingFillStrokeTextureDrawer::sample(const Prepared& fill,
                                                                                       const Color& stroke, double lx,
                                                                                       double ly) const {
    const double d2 = lx * lx + ly * ly;
    if (d2 < ring.strokeInnerReject || d2 > ring.strokeOuterReject) return {};
    const double d = std::sqrt(d2);
    const CircleArc::Position position = arc.at(lx, ly, d);
    const double q = position.e < 0.0 ? 0.0 : std::min(1.0, position.e);
    const double F = ring.fillCap * q * ramp(ring.r - d) * ramp(d - ring.h);
    double edge = 0.0;
    if (1.0 - q > 0.0) {
        const CircleArc::EdgeFrame frame = arc.edgeFrame(position, lx, ly);
        edge = (1.0 - q) * ramp(ring.outerStroke - d) * ramp(frame.t - ring.innerStroke) * ramp(ring.w - frame.n);
    }
    const double S =
        ring.strokeCap * std::clamp(q * ramp(ring.outerStroke - d) * ramp(d - ring.innerStroke) + edge, 0.0, 1.0);
    const Color combined = fillOverStroke(fill.colour, stroke, static_cast<float>(F), static_cast<float>(S));
    const float a = fill.base * combined.alpha;
    if (!(a > 0.0f)) return {};
    return finishSample<WipeProduct::Double>(combined, a, lx, ly);
}

template PF_Err CircleWipingFillStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingFillStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingFillStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
