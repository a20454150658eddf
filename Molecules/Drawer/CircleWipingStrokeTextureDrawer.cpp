#include "Drawer/CircleWipingStrokeTextureDrawer.h"

#include <algorithm>
#include <cmath>

namespace Drawer {

CircleWipingStrokeTextureDrawer::CircleWipingStrokeTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites,
                                                                 Orvane::Bpc bpc, PF_LayerDef* input,
                                                                 PF_LayerDef* output, CircleDrawerParameters* params,
                                                                 const TextureParameters* texture)
    : PixelLoops(in_data, suites, bpc, input, output, params, texture), arc(in_data, *params, radius) {}

template <typename Pixel>
PF_Err CircleWipingStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Prepared stroke = prepare(params->strokeColor, ring.strokeCap);
    drawSamples<Pixel>(band, [&](double lx, double ly) { return sample(stroke, lx, ly); });
    return PF_Err_NONE;
}

double CircleWipingStrokeTextureDrawer::edgeBand(const CircleArc::Position& position,
                                                 const CircleArc::EdgeFrame& edge) const {
    const bool inBody = edge.t > ring.holeOuter && edge.t < ring.r - 0.5;
    const bool cut = inBody || (position.side2 && edge.t > ring.holeOuter && edge.t < ring.w);
    return cut ? ramp(ring.w - edge.n) * ramp(edge.n) : ramp(ring.w - edge.n);
}

// Inside the arc (q = 1) the Stroke leaf's circular bands; beyond a straight edge (q = 0) a band of the stroke
// width outside that edge, from the inner stroke radius to the outer one; mixed by q across the angular ramp.
CircleWipingStrokeTextureDrawer::Color CircleWipingStrokeTextureDrawer::sample(const Prepared& stroke, double lx,
                                                                               double ly) const {
    const double d2 = lx * lx + ly * ly;
    if (d2 < ring.strokeInnerReject || d2 > ring.strokeOuterReject) return {};
    const double d = std::sqrt(d2);
    const CircleArc::Position position = arc.at(lx, ly, d);
    const double q = position.e < 0.0 ? 0.0 : std::min(1.0, position.e);
    double E = 0.0;
    if (1.0 - q > 0.0) {
        const CircleArc::EdgeFrame edge = arc.edgeFrame(position, lx, ly);
        E = (1.0 - q) * ramp(ring.outerStroke - d) * ramp(edge.t - ring.innerStroke) * edgeBand(position, edge);
    }
    const float a = static_cast<float>(stroke.base * (q * strokeBands(d) + E));
    if (!(a > 0.0f)) return {};
    return finishSample<WipeProduct::Double>(stroke.colour, a, lx, ly);
}

template PF_Err CircleWipingStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err CircleWipingStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
