/*
 * Computes the stroke of a whole polygon or star for each perspective sample. locateLocal places
 * the sample against the cut-off and its sector, the outline and hole edge distances give the band
 * coverage, and finishSample applies the result.
 */
#include "Drawer/PolygonStrokeTextureDrawer.h"

#include <algorithm>

namespace Drawer {

namespace {

float clampCoverage(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// The bands in single precision: w outside the outline, and w inside the hole's outline with a hole.
template <typename Pixel>
PF_Err PolygonStrokeTextureDrawer::filterMain(const Orvane::Rect<int>& band, bool) {
    Color stroke = params->strokeColor;
    stroke.alpha = static_cast<float>(stroke.alpha * strokeAlpha);
    const auto w = static_cast<float>(strokeWidth);
    drawSamples<Pixel>(band, [&](double lx, double ly) {
        Frame f;
        if (!locateLocal(lx, ly, f)) return Color();
        const auto outer = static_cast<float>(inside(outerEdges[f.edge], f.dx, f.dy));
        // Each band edge is a half-pixel ramp. With w = 2, a point one pixel outside (outer = −1)
        // gives 1 × 1 = full coverage, and a point on the outline (outer = 0) gives 1 × 0.5.
        float coverage = clampCoverage(w + outer + 0.5f) * clampCoverage(0.5f - outer);
        if (hasHole) {
            const auto hole = static_cast<float>(inside(innerEdges[f.edge], f.dx, f.dy));
            // The outline and hole bands add and are clamped, so where they meet in a thin ring
            // the coverage stays at most 1.
            coverage = clampCoverage(coverage + clampCoverage(w - hole + 0.5f) * clampCoverage(hole + 0.5f));
        }
        const float a = static_cast<float>(f.q) * stroke.alpha * coverage;
        // The negated test also sends a NaN alpha to the empty colour.
        if (!(a > 0.0f)) return Color();
        return finishSample<WipeProduct::Float>(stroke, a, lx, ly);
    });
    return PF_Err_NONE;
}

template PF_Err PolygonStrokeTextureDrawer::filterMain<PF_Pixel>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonStrokeTextureDrawer::filterMain<PF_Pixel16>(const Orvane::Rect<int>&, bool);
template PF_Err PolygonStrokeTextureDrawer::filterMain<PF_PixelFloat>(const Orvane::Rect<int>&, bool);

}  // namespace Drawer
