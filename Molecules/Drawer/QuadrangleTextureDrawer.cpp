#include "Drawer/QuadrangleTextureDrawer.h"

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerTexture.h"
#include "Drawer/QuadrangleFillStrokeTextureDrawer.h"
#include "Drawer/QuadrangleFillTextureDrawer.h"
#include "Drawer/QuadrangleStrokeTextureDrawer.h"

namespace Drawer {

namespace {

// The stroke's round corners reach this far beyond the corners' box per unit of stroke width.
constexpr double kCornerReach = 1.4142135623730951;

// A negative stroke width grows nothing: shrinking the box would cut into the fill.
double growthOf(const QuadrangleDrawerParameters& p) {
    return p.drawMode == kFillMode || p.strokeWidth < 0.0 ? 0.0 : p.strokeWidth * kCornerReach;
}

Quad boxOf(const QuadrangleDrawerParameters& p) {
    const double g = growthOf(p);
    const Quad box = boundingBox(p.points.data(), p.points.size());
    return {box[0] + Vector(-g, -g), box[1] + Vector(g, -g), box[2] + Vector(g, g), box[3] + Vector(-g, g)};
}

// An edge of (almost) no length would lie at distance 0 from every point: it takes no part in the distance.
std::array<QuadrangleDrawer::Edge, 4> edgesOf(const std::array<Vector, 4>& points) {
    std::array<QuadrangleDrawer::Edge, 4> edges;
    for (std::size_t j = 0; j < points.size(); ++j) {
        const Vector difference = points[(j + 1) % points.size()] - points[j];
        const double length = std::sqrt(difference.x * difference.x + difference.y * difference.y);
        const bool measured = length > Orvane::kNormalizeEpsilon;
        edges[j] = {points[j], length, measured ? difference / length : difference, measured};
    }
    return edges;
}

}  // namespace

QuadrangleTextureDrawer::QuadrangleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                                 PF_LayerDef* input, PF_LayerDef* output,
                                                 QuadrangleDrawerParameters* params, const TextureParameters* texture)
    : TextureDrawerBase(in_data, suites, bpc, input, output, params, texture),
      strokeWidth(params->strokeWidth),
      edges(edgesOf(params->points)) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);
    // The wipe box lies in the local frame; flips never reorder it here.
    const auto& points = params->points;
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(points.data(), points.size(), params->rotation,
                                                   growthOf(*params), 0.5, false, false));
}

PF_Err QuadrangleTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                        PF_LayerDef* input, PF_LayerDef* output, QuadrangleDrawerParameters* params,
                                        const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    if (!perspective) return PF_Err_NONE;

    // The local frame measures the block scaled about the plane's origin by the pixel scale.
    const double pixelScale = perspective->m * std::fabs(statics.scale) * statics.downsample.x;
    QuadrangleDrawerParameters local = *params;
    for (Vector& p : local.points) p = p * pixelScale;
    local.strokeWidth *= pixelScale;

    TextureParameters texture;
    texture.localQuad = boxOf(local);
    if (!prepareTexture(scaledBy(boxOf(*params), perspective->ratio), statics, texture)) return PF_Err_NONE;
    params->points = local.points;
    params->strokeWidth = local.strokeWidth;
    return drawTextureInMode<QuadrangleFillTextureDrawer, QuadrangleStrokeTextureDrawer,
                             QuadrangleFillStrokeTextureDrawer>(in_data, suites, bpc, input, output, params,
                                                                &texture);
}

}  // namespace Drawer
