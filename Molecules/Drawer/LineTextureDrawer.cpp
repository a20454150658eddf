/*
 * Draws polylines of up to kMaxPoints points as a picture in perspective. execute scales a copy of
 * the block's points, width and stroke width by the perspective's pixel scale, derives the local
 * box and the projected plane box from them, and writes the scaled values back into the caller's
 * block only once the texture is prepared; the draw mode then picks one of three leaves. The
 * constructor, run for that leaf, either empties the drawer or copies and links the vertices and
 * builds the wipe from their box in the local frame.
 */
#include "Drawer/LineTextureDrawer.h"

#include <algorithm>
#include <cmath>

#include "Drawer/CornerExtent.h"

namespace Drawer {

LineTextureDrawer::LineTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                     PF_LayerDef* input, PF_LayerDef* output, LineDrawerParameters* params,
                                     const TextureParameters* texture)
    : LineTextureInk(in_data, suites, bpc, input, output, params, texture),
      // There are only five vertex records to read.
      pointCount(std::clamp(params->pointCount, 0, LineDrawerParameters::kMaxPoints)),
      vertices{} {
    // One width or point that cannot be drawn empties the whole line: pointCount 0 and an empty
    // area.
    const auto drawable = [](const Vector& p) { return drawableMagnitudes({p.x, p.y}); };
    if (!drawableWidths() || !std::all_of(params->points.begin(), params->points.begin() + pointCount, drawable)) {
        pointCount = 0;
        area = {};
        return;
    }
    // positions keeps the bare points for the wipe box, while vertices also carry the links set
    // next.
    std::array<Vector, LineDrawerParameters::kMaxPoints> positions{};
    for (int i = 0; i < pointCount; ++i) vertices[i].position = positions[i] = params->points[i];
    linkPoints(vertices.data(), pointCount);
    // The wipe box lies in the local frame; flips never reorder it here.
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(positions.data(), pointCount, params->rotation,
                                                   extentOf(*params) + 0.5, 0.0, false, false));
}

PF_Err LineTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                  PF_LayerDef* output, LineDrawerParameters* params,
                                  const Common::StaticParameters& statics) {
    // Returning here, before any write, leaves the block as the caller filled it.
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    const int count = std::clamp(params->pointCount, 0, LineDrawerParameters::kMaxPoints);
    if (!perspective || count == 0) return PF_Err_NONE;

    // The box is widened by the extent times sqrt 2, so it holds the round ends of a turned line too.
    const double pixelScale = perspective->pixelScale(statics);
    // Scaling a copy keeps the block unchanged if prepareTexture fails.
    LineDrawerParameters local = *params;
    for (int i = 0; i < count; ++i) local.points[i] = local.points[i] * pixelScale;
    local.width *= pixelScale;
    local.strokeWidth *= pixelScale;

    TextureParameters texture;
    texture.localQuad = grownBox(local.points.data(), count, extentOf(local) * std::sqrt(2.0));
    // The plane box comes from the unscaled points, so it is grown by the unscaled extent; with
    // pixelScale 2 and extent 3 the local box grows by about 8.49 and the plane box by about 4.24.
    const Quad planeBox = grownBox(params->points.data(), count, extentOf(*params) * std::sqrt(2.0));
    if (!prepareTexture(scaledBy(planeBox, perspective->ratio), statics, texture)) return PF_Err_NONE;
    params->points = local.points;
    params->width = local.width;
    params->strokeWidth = local.strokeWidth;
    return drawTextureInMode<LineFillTextureDrawer, LineStrokeTextureDrawer, LineFillStrokeTextureDrawer>(
        in_data, suites, bpc, input, output, params, &texture);
}

}  // namespace Drawer
