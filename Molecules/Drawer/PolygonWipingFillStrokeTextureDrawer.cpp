/*
 * The perspective counterpart of the flat fill-over-stroke sector. Each sample is located in the
 * local frame, graded by the sweep, and given ring fill and stroke plus the cut line's cap outside
 * the sweep. fillOverStrokeSample then blends the two colours, and finishSample applies the
 * result.
 */
#include "Drawer/PolygonWipingFillStrokeTextureDrawer.h"

#include <algorithm>

namespace Drawer {

// The stroke covers the sector grown by its width plus the cut lines' caps; the fill laid over it hides it inside.
template <typename Pixel>
PF_Err PolygonWipingFillStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color fill = params->fillColor;
    const Color stroke = params->strokeColor;
    drawSamples<Pixel>(band, [&](double lx, double ly) {
        Frame f;
        if (!locateLocal(lx, ly, f)) return Color();
        const SectorPosition sector = sectorAt(f);
        const RingCoverage ring = ringCoverage(f, f.q * sector.coverage);
        const double outside = 1.0 - sector.coverage;
        const double capped = outside > 0.0 ? outside * cap(*this, f, sector.cut, false) : 0.0;
        const Color combined =
            fillOverStrokeSample(fill, stroke, static_cast<float>(ring.fill * ringAlpha),
                                 static_cast<float>(strokeAlpha * std::clamp(ring.stroke + capped, 0.0, 1.0)));
        // fill.alpha holds the opacity the PolygonTextureDrawer constructor wrote, so the blend is
        // scaled by it once here: opacity 0.5 and a blended alpha of 0.8 give 0.4.
        const float a = combined.alpha * fill.alpha;
        // A zero or NaN alpha returns the empty colour without calling finishSample.
        if (!(a > 0.0f)) return Color();
        return finishSample<WipeProduct::Double>(combined, a, lx, ly);
    });
    return PF_Err_NONE;
}

template PF_Err PolygonWipingFillStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonWipingFillStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonWipingFillStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
