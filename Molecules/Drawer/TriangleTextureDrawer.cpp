#include "Drawer/TriangleTextureDrawer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerTexture.h"
#include "Drawer/TriangleFillStrokeTextureDrawer.h"
#include "Drawer/TriangleFillTextureDrawer.h"
#include "Drawer/TriangleStrokeTextureDrawer.h"

namespace Drawer {

namespace {

// Below this area (in square local units) a triangle is not drawn.
constexpr double kMinArea = 1e-6;

using Corners = std::array<Vector, 3>;

double distance(const Vector& a, const Vector& b) {
    const Vector d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

double cross(const Vector& u, const Vector& v) { return u.x * v.y - u.y * v.x; }

Vector unitOr(const Vector& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > Orvane::kNormalizeEpsilon ? v / length : v;
}

// The stroke's outer triangle: the triangle scaled about its incentre so that every edge moves out by
// `strokeWidth`. Empty for a triangle of (almost) no area by Heron's formula; collinear corners can round the
// radicand below 0 and far-flung ones overflow it, and a NaN or infinite area fails as a vanishing one does.
std::optional<Corners> grownTriangle(const Corners& c, double strokeWidth) {
    const double a = distance(c[1], c[2]);
    const double b = distance(c[0], c[2]);
    const double e = distance(c[0], c[1]);
    const double h = (a + b + e) * 0.5;
    const double area = std::sqrt(h * (h - a) * (h - b) * (h - e));
    if (!(area >= kMinArea) || !std::isfinite(area)) return std::nullopt;
    const double inradius = area / h;
    const double k = (strokeWidth + inradius) / inradius;
    const Vector incentre = (a * c[0] + b * c[1] + e * c[2]) / (a + b + e);
    Corners grown;
    for (std::size_t i = 0; i < c.size(); ++i) grown[i] = incentre + k * (c[i] - incentre);
    return grown;
}

// The outline whose box the texture covers: the corners when only filled (no area test), else the grown
// triangle, empty when it has no area. A negative stroke width grows nothing: its shrunken outline would cut
// into the fill.
std::optional<Corners> outlineOf(const TriangleDrawerParameters& p) {
    if (p.drawMode == kFillMode) return p.points;
    std::optional<Corners> grown = grownTriangle(p.points, p.strokeWidth);
    if (grown && p.strokeWidth < 0.0) return p.points;
    return grown;
}

}  // namespace

TriangleTextureDrawer::TriangleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                             PF_LayerDef* input, PF_LayerDef* output,
                                             TriangleDrawerParameters* params, const TextureParameters* texture)
    : TextureDrawerBase(in_data, suites, bpc, input, output, params, texture),
      strokeWidth(params->strokeWidth),
      corners(params->points) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);

    const std::optional<Corners> grown = grownTriangle(corners, strokeWidth);
    if (!grown) {
        area = {};  // nothing to draw; the run still polls abort
        return;
    }
    grownCorners = *grown;
    if (cross(corners[1] - corners[0], corners[2] - corners[0]) > 0.0) {
        std::swap(corners[1], corners[2]);
        std::swap(grownCorners[1], grownCorners[2]);
    }
    for (std::size_t j = 0; j < corners.size(); ++j) {
        directions[j] = unitOr(corners[(j + 1) % corners.size()] - corners[j]);
    }
    // The wipe box lies in the local frame; flips never reorder it here.
    const bool grows = params->drawMode != kFillMode && !(strokeWidth < 0.0);
    const Corners& outline = grows ? grownCorners : corners;
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(outline.data(), outline.size(), params->rotation, 0.0, 0.5,
                                                   false, false));
}

double TriangleTextureDrawer::strokeFactor() const { return strokeWidth < 0.0 ? 0.0 : std::min(1.0, strokeWidth); }

PF_Err TriangleTextureDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc,
                                      PF_LayerDef* input, PF_LayerDef* output, TriangleDrawerParameters* params,
                                      const Common::StaticParameters& statics) {
    const std::optional<Perspective> perspective = perspectiveOf(statics);
    if (!perspective) return PF_Err_NONE;
    const std::optional<Corners> planeOutline = outlineOf(*params);
    if (!planeOutline) return PF_Err_NONE;

    // The local frame measures the block scaled about the plane's origin by the pixel scale.
    const double pixelScale = perspective->m * std::fabs(statics.scale) * statics.downsample.x;
    TriangleDrawerParameters local = *params;
    for (Vector& p : local.points) p = p * pixelScale;
    local.strokeWidth *= pixelScale;
    const std::optional<Corners> localOutline = outlineOf(local);

    TextureParameters texture;
    if (localOutline) texture.localQuad = boundingBox(localOutline->data(), localOutline->size());
    const Quad planeBox = boundingBox(planeOutline->data(), planeOutline->size());
    if (!prepareTexture(scaledBy(planeBox, perspective->ratio), statics, texture)) return PF_Err_NONE;
    params->points = local.points;
    params->strokeWidth = local.strokeWidth;
    if (!localOutline) return PF_Err_NONE;
    return drawTextureInMode<TriangleFillTextureDrawer, TriangleStrokeTextureDrawer,
                             TriangleFillStrokeTextureDrawer>(in_data, suites, bpc, input, output, params, &texture);
}

}  // namespace Drawer
