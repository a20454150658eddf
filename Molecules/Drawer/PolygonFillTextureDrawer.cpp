/*
 * Draws the filled polygon in perspective. Each sample brings its local position, which places it
 * in the shape, and its output position, at which the depth colour is read. Coverage is computed
 * as in the flat fill leaf and scales the fill alpha.
 */
#include "Drawer/PolygonFillTextureDrawer.h"

namespace Drawer {

// The depth colour is read at the sample's output position.
template <typename Pixel>
PF_Err PolygonFillTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    Color fill = params->fillColor;
    // ringAlpha is folded in once per band rather than once per sample.
    fill.alpha = static_cast<float>(fill.alpha * ringAlpha);
    drawSamples<Pixel>(band, [&](double lx, double ly, double sx, double sy) {
        Frame f;
        if (!locateLocal(lx, ly, f)) return Color();
        double coverage = f.q * ramp(inside(outerEdges[f.edge], f.dx, f.dy));
        if (hasHole) coverage *= ramp(-inside(innerEdges[f.edge], f.dx, f.dy));
        const float a = fill.alpha * static_cast<float>(coverage);
        // Zero, negative and NaN alphas skip finishSample.
        if (!(a > 0.0f)) return Color();
        return finishSample<WipeProduct::Float>(fill, a, lx, ly, Vector(sx, sy));
    });
    return PF_Err_NONE;
}

template PF_Err PolygonFillTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonFillTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonFillTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
