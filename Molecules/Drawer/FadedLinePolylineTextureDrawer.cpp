/*
 * Draws the soft polyline on its sprite's plane through the camera. execute scales the block's
 * points and width by the perspective's pixel scale into the local frame. It builds the local quad
 * and the plane box from the points, each grown by width times half root two. Only when
 * prepareTexture accepts the box does it write the scaled geometry back into the block and hand it
 * to drawTextureShape. The constructor then reads that scaled block: it clamps the count, sets the
 * screen area, checks every magnitude, copies and links the vertices for polylineDistance, and
 * builds the wipe from the local box.
 */
#include "Drawer/FadedLinePolylineTextureDrawer.h"

#include <algorithm>
#include <optional>

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerTexture.h"
#include "Drawer/ShapeLimits.h"

namespace Drawer {

namespace {

// The local box holds the round ends of a turned line: the points' box grown by the half width times sqrt 2.
constexpr double kHalfSqrtTwo = 0.7071067811865476;

}  // namespace

FadedLinePolylineTextureDrawer::FadedLinePolylineTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites,
                                                               Orvane::Bpc bpc, PF_LayerDef* input,
                                                               PF_LayerDef* output, LineDrawerParameters* params,
                                                               const TextureParameters* texture)
    : FadedLineInk(in_data, suites, bpc, input, output, params, texture),
      // There are only five vertex records to read.
      pointCount(std::clamp(params->pointCount, 0, LineDrawerParameters::kMaxPoints)),
      vertices{} {
    // Opacity becomes the fill alpha before any check, so it is set even for a line found
    // undrawable below.
    params->fillColor.alpha = static_cast<float>(params->opacity);
    // The screen area reaches half a pixel beyond the projected box.
    area = texturePixelArea(texture->screenQuad, output, 0.5);
    const auto drawable = [](const Vector& p) { return drawableMagnitudes({p.x, p.y}); };
    // A width or any used point beyond the drawable range leaves no points and an empty area, so
    // no pixel is visited and no wipe is built.
    if (!drawableMagnitudes({params->width}) ||
        !std::all_of(params->points.begin(), params->points.begin() + pointCount, drawable)) {
        pointCount = 0;
        area = {};
        return;
    }
    // Only the first pointCount records are copied; the rest keep the zero values from vertices{}.
    for (int i = 0; i < pointCount; ++i) vertices[i].position = params->points[i];
    linkPoints(vertices.data(), pointCount);
    // The wipe box lies in the local frame; flips never reorder it here.
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(params->points.data(), pointCount, params->rotation,
                                                   halfWidth + 0.5, 0.0, false, false));
}

PF_Err FadedLinePolylineTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                               PF_LayerDef* input, PF_LayerDef* output,
                                               LineDrawerParameters* params,
                                               const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    // Clamped as in the constructor, so both read the same points: a count above kMaxPoints reads
    // kMaxPoints points, and a negative count draws nothing.
    const int count = std::clamp(params->pointCount, 0, LineDrawerParameters::kMaxPoints);
    if (!perspective || count == 0) return PF_Err_NONE;

    const double pixelScale = perspective->pixelScale(statics);
    // The scaled copy stays apart from the block, so the block is unchanged when prepareTexture
    // fails.
    LineDrawerParameters local = *params;
    for (int i = 0; i < count; ++i) local.points[i] = local.points[i] * pixelScale;
    local.width *= pixelScale;

    TextureParameters texture;
    texture.localQuad = grownBox(local.points.data(), count, local.width * kHalfSqrtTwo);
    // The plane box uses the unscaled geometry, then the perspective's ratio. Example: width 10
    // grows the points' box by about 7.07 on each side.
    const Quad planeBox = grownBox(params->points.data(), count, params->width * kHalfSqrtTwo);
    if (!prepareTexture(scaledBy(planeBox, perspective->ratio), statics, texture)) return PF_Err_NONE;
    // The block is rewritten only after the last early return, so the constructor sees local-frame
    // points and width.
    params->points = local.points;
    params->width = local.width;
    return drawTextureShape<FadedLinePolylineTextureDrawer>(in_data, suites, bpc, input, output, params, &texture);
}

}  // namespace Drawer
