/*
 * Draws the filled and stroked polygon in perspective, one local sample at a time. Each sample
 * locates its frame, takes the ring's fill and stroke coverage, and composites fill over stroke.
 * The result is then scaled by the fill alpha and handed to finishSample.
 */
#include "Drawer/PolygonFillStrokeTextureDrawer.h"

namespace Drawer {

// The stroke covers the shape grown by its width; the fill laid over it hides it inside.
template <typename Pixel>
PF_Err PolygonFillStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    const Color fill = params->fillColor;
    const Color stroke = params->strokeColor;
    drawSamples<Pixel>(band, [&](double lx, double ly) {
        Frame f;
        // A sample that locateLocal places outside the shape yields an empty colour.
        if (!locateLocal(lx, ly, f)) return Color();
        const RingCoverage ring = ringCoverage(f, f.q);
        const Color combined = fillOverStrokeSample(fill, stroke, static_cast<float>(ringAlpha * ring.fill),
                                                    static_cast<float>(strokeAlpha * ring.stroke));
        const float a = combined.alpha * fill.alpha;
        // Zero, negative and NaN alphas all stop here, because !(a > 0) is true for each of them.
        if (!(a > 0.0f)) return Color();
        return finishSample<WipeProduct::Double>(combined, a, lx, ly);
    });
    return PF_Err_NONE;
}

template PF_Err PolygonFillStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonFillStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonFillStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
