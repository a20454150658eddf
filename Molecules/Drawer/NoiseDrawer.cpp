/*
 * Draws the flat noise rectangle or circle into the output. The constructor builds the shape with
 * a noise function that mirrors the pattern by the flips, then sets the wipe from the shape's
 * flip-reordered wipe box and the drawn area from its four corners; execute passes the drawer to
 * drawShape. drawBand visits each integer pixel of a band, takes the coverage after the wipe, and
 * blends the noise colour over the pixel.
 */
#include "Drawer/NoiseDrawer.h"

#include "Drawer/CornerExtent.h"

namespace Drawer {

NoiseDrawer::NoiseDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                         PF_LayerDef* output, NoiseDrawerParameters* params)
    : NoiseShapeLoops(in_data, suites, bpc, input, output, params), shape(*params, generateNoiseFunc()) {
    // The shape is built in the initialiser list, so its wipe box and corners are ready here.
    wipeFunc = wipeFor(params->wipe, shape.wipeBox(params->flipX, params->flipY));
    const std::array<Vector, 4> corners = shape.corners();
    area = cornerArea(corners.data(), corners.size(), 0.0, output);
}

PF_Err NoiseDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                            PF_LayerDef* output, NoiseDrawerParameters* params) {
    return drawShape<NoiseDrawer>(in_data, suites, bpc, input, output, params);
}

NoiseFunc NoiseDrawer::generateNoiseFunc() const { return Drawer::generateNoiseFunc(*params, NoiseFlips::Mirror); }

// Coverage, wipe and noise at the integer pixel position.
template <typename Pixel, typename Coverage>
void NoiseDrawer::drawBand(const Orvane::Rect<int>& band, Coverage coverage) const {
    withBlend<Pixel>(params->blendIndex, [&](auto blend) {
        for (int y = band.top; y < band.bottom; ++y) {
            Pixel* row = rowOf<Pixel>(*output, y);
            for (int x = band.left; x < band.right; ++x) {
                Pixel& dst = row[x];
                if (skipped(dst)) continue;
                const double k = shape.wiped(coverage, wipeFunc, x, y);
                // Coverage or wipe of 1e-6 or less leaves the pixel as it is and skips the noise
                // evaluation.
                if (k == 0.0) continue;
                dst = blend(Orvane::toPixel<Pixel>(shape.colourAt(k, x, y)), dst);
            }
        }
    });
}

}  // namespace Drawer
