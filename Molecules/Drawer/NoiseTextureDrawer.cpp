/*
 * Draws the noise shape on a camera-facing plane. execute finds the flat shape's corner box,
 * projects it onto the plane, scales the block's sizes by the local pixel scale, prepares the
 * texture and only then writes the scaled sizes back and hands over to drawTextureShape, which
 * builds the drawer. The constructor makes the shape with flip-free noise and the wipe from the
 * shape's box. drawBand maps each output sample back to the local plane and lets the shape give
 * coverage, wipe and colour there.
 */
#include "Drawer/NoiseTextureDrawer.h"

#include <algorithm>

namespace Drawer {

namespace {

// The axis-aligned box of the corners, in the order of a local quad.
Quad cornerBoxOf(const std::array<Vector, 4>& corners) {
    // The first corner seeds every bound, so the loop may visit it again without effect.
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Corners (2,1), (5,3), (4,6), (1,4) give (1,1), (5,1), (5,6), (1,6).
    return {Vector(minX, minY), Vector(maxX, minY), Vector(maxX, maxY), Vector(minX, maxY)};
}

}  // namespace

NoiseTextureDrawer::NoiseTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                       PF_LayerDef* input, PF_LayerDef* output, NoiseDrawerParameters* params,
                                       const TextureParameters* texture)
    : NoiseShapeLoops(in_data, suites, bpc, input, output, params, texture), shape(*params, generateNoiseFunc()) {
    // Runs in the body because the wipe box comes from `shape`, which the initializer list has
    // built by now.
    wipeFunc = wipeFor(params->wipe, shape.wipeBox(false, false));
}

PF_Err NoiseTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                   PF_LayerDef* input, PF_LayerDef* output, NoiseDrawerParameters* params,
                                   const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    // A plane the camera cannot resolve draws nothing and leaves the block untouched.
    if (!perspective) return PF_Err_NONE;
    // Only the corners are read here, so an empty noise function is enough.
    const Quad box = cornerBoxOf(NoiseShape(*params, NoiseFunc()).corners());
    Quad planeCorners;
    for (std::size_t i = 0; i < planeCorners.size(); ++i) planeCorners[i] = perspective->ratio * box[i];

    // A copy keeps the block unchanged if prepareTexture fails below.
    NoiseDrawerParameters scaled = *params;
    const double pixelScale = perspective->pixelScale(statics);
    scaled.width *= pixelScale;
    scaled.height *= pixelScale;
    scaled.radius *= pixelScale;
    scaled.scale *= pixelScale;
    TextureParameters texture;
    texture.localQuad = cornerBoxOf(NoiseShape(scaled, NoiseFunc()).corners());
    if (!prepareTexture(planeCorners, statics, texture)) return PF_Err_NONE;

    // The drawer that drawTextureShape builds reads its sizes from this block, so the scaled
    // values must be in place first.
    params->width = scaled.width;
    params->height = scaled.height;
    params->radius = scaled.radius;
    params->scale = scaled.scale;
    return drawTextureShape<NoiseTextureDrawer>(in_data, suites, bpc, input, output, params, &texture);
}

NoiseFunc NoiseTextureDrawer::generateNoiseFunc() const {
    return Drawer::generateNoiseFunc(*params, NoiseFlips::Ignore);
}

template <typename Pixel, typename Coverage>
void NoiseTextureDrawer::drawBand(const Orvane::Rect<int>& band, Coverage coverage) const {
    const MapFunc& toLocal = texture->inverseMap;
    const auto sampleAt = [&](double sx, double sy) -> Color {
        const Vector local = toLocal(sx, sy);
        const double k = shape.wiped(coverage, wipeFunc, local.x, local.y);
        // Uncovered or wiped-out samples skip the noise and colour work.
        if (k == 0.0) return Color();
        const Color c = shape.colourAt(k, local.x, local.y);
        return texture->depthColor ? texture->depthColor(sx, sy, c.alpha) : c;
    };
    drawOutputSamples<Pixel>(band, sampleAt, [] { return false; });
}

}  // namespace Drawer
