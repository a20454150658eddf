/*
 * Computes the stroke of a sector for each perspective sample. The outline and hole bands are
 * weighted by the sweep grade and cut-off, and the nearer cut line's cap is added outside the
 * sweep. finishSample then receives the faded stroke alpha.
 */
#include "Drawer/PolygonWipingStrokeTextureDrawer.h"

namespace Drawer {

// Outside the sector only the cut lines' bands remain. The depth colour is read at the sample's output position.
template <typename Pixel>
PF_Err PolygonWipingStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    Color stroke = params->strokeColor;
    stroke.alpha = static_cast<float>(stroke.alpha * strokeAlpha);
    // This callback form also receives (sx, sy) beside the local point, and they are used only by
    // finishSample.
    drawSamples<Pixel>(band, [&](double lx, double ly, double sx, double sy) {
        Frame f;
        if (!locateLocal(lx, ly, f)) return Color();
        const SectorPosition sector = sectorAt(f);
        double coverage = f.q * sector.coverage * strokeBands(f);
        const double outside = 1.0 - sector.coverage;
        if (outside > 0.0) coverage += outside * cap(*this, f, sector.cut, true);
        const float a = static_cast<float>(coverage) * stroke.alpha;
        // A zero or NaN alpha returns the empty colour without calling finishSample.
        if (!(a > 0.0f)) return Color();
        return finishSample<WipeProduct::Float>(stroke, a, lx, ly, Vector(sx, sy));
    });
    return PF_Err_NONE;
}

template PF_Err PolygonWipingStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonWipingStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonWipingStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
