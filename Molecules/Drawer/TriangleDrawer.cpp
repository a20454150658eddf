#include "Drawer/TriangleDrawer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Drawer/CornerExtent.h"
#include "Drawer/CornerShapes.h"
#include "Drawer/TriangleFillDrawer.h"
#include "Drawer/TriangleFillStrokeDrawer.h"
#include "Drawer/TriangleStrokeDrawer.h"

namespace Drawer {

namespace {

// Below this area (in square pixels) a triangle is not drawn.
constexpr double kMinArea = 1e-6;

double distance(const Vector& a, const Vector& b) {
    const Vector d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

double cross(const Vector& u, const Vector& v) { return u.x * v.y - u.y * v.x; }

Vector unitOr(const Vector& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > Orvane::kNormalizeEpsilon ? v / length : v;
}

}  // namespace

TriangleDrawer::TriangleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                               PF_LayerDef* output, TriangleDrawerParameters* params)
    : DrawerBase(in_data, suites, bpc, input, output, params),
      strokeWidth(params->strokeWidth),
      corners(params->points) {
    params->fillColor.alpha = static_cast<float>(params->opacity);
    params->strokeColor.alpha = static_cast<float>(params->opacity);

    // Heron's formula. Collinear corners can round the radicand below 0 and far-flung ones overflow it: a NaN or
    // infinite area fails the test as a vanishing one does.
    const double a = distance(corners[1], corners[2]);
    const double b = distance(corners[0], corners[2]);
    const double c = distance(corners[0], corners[1]);
    const double h = (a + b + c) * 0.5;
    const double A = std::sqrt(h * (h - a) * (h - b) * (h - c));
    if (!(A >= kMinArea) || !std::isfinite(A)) return;

    const double inradius = A / h;
    const double k = (strokeWidth + inradius) / inradius;
    const Vector incentre = (a * corners[0] + b * corners[1] + c * corners[2]) / (a + b + c);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        grownCorners[i] = incentre + k * (corners[i] - incentre);
    }

    if (cross(corners[1] - corners[0], corners[2] - corners[0]) > 0.0) {
        std::swap(corners[1], corners[2]);
        std::swap(grownCorners[1], grownCorners[2]);
    }
    for (std::size_t j = 0; j < corners.size(); ++j) {
        directions[j] = unitOr(corners[(j + 1) % corners.size()] - corners[j]);
    }

    // A negative stroke width grows nothing: its shrunken outline would cut into the fill.
    const bool grown = params->drawMode != kFillMode && !(strokeWidth < 0.0);
    const std::array<Vector, 3>& outline = grown ? grownCorners : corners;
    wipeFunc = wipeFor(params->wipe, cornerWipeBox(outline.data(), outline.size(), params->rotation, 0.0, 0.5,
                                                   params->flipX, params->flipY));
    area = cornerArea(outline.data(), outline.size(), 0.0, output);
    const auto fits = [](const Vector& c) { return RowSpan::fits({c.x, c.y}); };
    narrowable = std::all_of(corners.begin(), corners.end(), fits) &&
                 std::all_of(grownCorners.begin(), grownCorners.end(), fits);
}

TriangleDrawer::Row TriangleDrawer::rowAt(int y) const {
    Row row;
    for (std::size_t j = 0; j < corners.size(); ++j) {
        row.inner[j] = directions[j].x * (corners[j].y - y);
        row.outer[j] = directions[j].x * (grownCorners[j].y - y);
    }
    return row;
}

void TriangleDrawer::narrow(RowSpan& span, const Row& row, bool grown) const {
    if (!narrowable) return;
    const std::array<double, 3>& terms = grown ? row.outer : row.inner;
    const std::array<Vector, 3>& bases = grown ? grownCorners : corners;
    for (std::size_t j = 0; j < corners.size(); ++j) {
        span.require(terms[j] - directions[j].y * bases[j].x, directions[j].y, -0.5);
    }
}

double TriangleDrawer::strokeFactor() const { return strokeWidth < 0.0 ? 0.0 : std::min(1.0, strokeWidth); }

PF_Err TriangleDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                               PF_LayerDef* output, TriangleDrawerParameters* params) {
    return drawInMode<TriangleFillDrawer, TriangleStrokeDrawer, TriangleFillStrokeDrawer>(in_data, suites, bpc,
                                                                                         input, output, params);
}

}  // namespace Drawer
