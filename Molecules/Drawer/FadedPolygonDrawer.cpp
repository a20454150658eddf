/*
 * Draws a soft regular polygon in flat mode. The constructor builds the SoftPolygon from half the
 * block's size and sets the fill alpha from opacity. Only for a drawable block does it also set
 * the square wipe and the pixel area around the centre. execute hands the block to drawShape.
 * filterNormal and filterInvert share drawBand and differ only in how an edge turns a distance
 * into coverage.
 */
#include "Drawer/FadedPolygonDrawer.h"

#include <cmath>

#include "Drawer/BandWalk.h"
#include "Drawer/ShapeLimits.h"

namespace Drawer {

// The hole enters the range check as size times holeRatio, next to the centre and size; the start
// angle must be finite.
bool drawableFadedPolygon(const PolygonDrawerParameters& p) {
    return drawableVertexCount(p.vertexCount) && std::isfinite(p.startAngle) &&
           drawableMagnitudes({p.center.x, p.center.y, p.size, p.size * p.holeRatio});
}

FadedPolygonDrawer::FadedPolygonDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                       PF_LayerDef* input, PF_LayerDef* output, PolygonDrawerParameters* params)
    : FadedLoops(in_data, suites, bpc, input, output, params),
      shape(in_data, params->size * 0.5, params->vertexCount, params->startAngle, params->holeRatio,
            params->fadePower) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    if (!drawableFadedPolygon(*params)) return;  // the area stays empty

    // The area is the square of half-side r about the centre, with a 1.5 pixel margin; the wipe
    // reaches half a pixel past r. Example: r 50 at centre (200, 100) gives x 150..250 and y
    // 50..150 before the margin.
    const double r = shape.radius();
    wipeFunc = squareWipe(*params, r + 0.5);
    const Vector& c = params->center;
    area = pixelArea(c.x - r, c.y - r, c.x + r, c.y + r, output, 1.5);
}

PF_Err FadedPolygonDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                   PF_LayerDef* output, PolygonDrawerParameters* params) {
    return drawShape<FadedPolygonDrawer>(in_data, suites, bpc, input, output, params);
}

template <typename Pixel>
PF_Err FadedPolygonDrawer::filterNormal(const Orvane::Rect<int>& band, bool) {
    drawBand<Pixel>(band, [](const SoftEdge& edge, double d) { return edge.normal(d); });
    return PF_Err_NONE;
}

template <typename Pixel>
PF_Err FadedPolygonDrawer::filterInvert(const Orvane::Rect<int>& band, bool) {
    drawBand<Pixel>(band, [](const SoftEdge& edge, double d) { return edge.inverted(d); });
    return PF_Err_NONE;
}

// The outline distance, and with it the core and the fade width, change with the direction of each pixel.
template <typename Pixel, typename Coverage>
void FadedPolygonDrawer::drawBand(const Orvane::Rect<int>& band, Coverage coverage) {
    using Depth = DepthOf<Pixel>;
    const Pixel colour = sourcePixel<Pixel>(params->fillColor);
    const Vector centre = params->center;
    walkPixels<Pixel>(
        *output, band, params->blendIndex, skipOpaque, wipeFunc,
        [centre](int y) {
            const double dy = y - centre.y;
            return Vector(dy, dy * dy);
        },
        [&](const auto& painter, Pixel& dst, int x, int y, Vector dyTerms) {
            const double dx = x - centre.x;
            const double d2 = dx * dx + dyTerms.y;
            // Pixels outside the shape are dropped on the squared distance, before any square root
            // or edge lookup.
            if (shape.outside(d2)) return;
            // The edge, and with it the fade, depends on the pixel's direction from the centre.
            // The coverage times the fill alpha becomes the painted alpha.
            const SoftEdge edge = shape.edgeToward(dx, dyTerms.x);
            painter.paint(dst, x, y, colour, Depth::toAlpha(coverage(edge, std::sqrt(d2)) * colour.alpha));
        });
}

ORVANE_FADED_LOOPS(FadedPolygonDrawer);

}  // namespace Drawer
