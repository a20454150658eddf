/*
 * Strokes a layer mask's path. drawPath fetches the mask, bounds its placed vertices and tangent
 * handles, pads that box by the stroke's reach, and stops early when the result misses the output.
 * Otherwise it samples points along the path's length, scales and finishes them, and hands them to
 * drawFlatStroke. MaskPlacement maps mask coordinates into output space. The two execute entries
 * differ only in the stroke style they pass.
 */
#include "Drawer/PathDrawer.h"

#include <algorithm>
#include <cmath>

#include "Drawer/StrokePipeline.h"

namespace Drawer {

namespace {

// Below this many output pixels per unit of mask length, samples are spaced as if it were this.
constexpr double kMinLengthScale = 1e-6;

template <StrokeStyle style>
PF_Err drawPath(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                PF_LayerDef* output, PathDrawerParameters* params, const Common::StaticParameters& statics) {
    // A missing or empty mask draws nothing.
    Common::Mask* mask = maskOf(*params);
    if (!mask) return PF_Err_NONE;
    const MaskPlacement placement{params->transform, params->downsample, statics.origin};
    Bounds box;
    if (const PF_Err err = maskControlBox(*mask, placement, box)) return err;
    // The pad is the stroke's reach plus 0.5, so strokes whose points lie off the box but still
    // touch the output are kept.
    const double pad = strokeReach(*params, style) + 0.5;
    if (outsideOutput(reachBox(box, params->pointScale), pad, output)) return PF_Err_NONE;
    Points points;
    // The same abort budget later goes to drawFlatStroke.
    const StrokeWorkFunc work = abortWork(in_data, statics.abortBudget);
    if (const PF_Err err = generatePathPoints(*params, *mask, placement, pad, work, points)) return err;
    return drawFlatStroke(in_data, suites, statics.abortBudget, bpc, input, output, lookOf(*params), style, points);
}

}  // namespace

Vector MaskPlacement::place(double x, double y) const {
    // Mask coordinates are multiplied by the downsample factors before the transform. For example,
    // x = 10 with downsample 2 enters as 20. The origin is then subtracted, each axis divided, and
    // the result scaled.
    const Vector q = Orvane::transformPoint(transform, Vector(x * downsample.x, y * downsample.y)) - origin;
    return Vector(q.x / divisor.x, q.y / divisor.y) * scale;
}

Common::Mask* maskOf(const PathDrawerParameters& params) {
    Common::Mask* mask = params.mask ? params.mask->get() : nullptr;
    return mask && !mask->empty() ? mask : nullptr;
}

PF_Err maskControlBox(Common::Mask& mask, const MaskPlacement& placement, Bounds& box) {
    // An open path of n segments has n + 1 vertices, a closed one n. For example, 3 open segments
    // give 4 vertices. The first vertex's in-handle and the last one's out-handle shape no segment
    // and are left out. A Bézier curve lies within its control points, so the box bounds the path.
    int segments = 0;
    bool open = false;
    if (const PF_Err err = mask.getSegmentNum(&segments)) return err;
    if (const PF_Err err = mask.isOpen(&open)) return err;
    const int vertices = open ? segments + 1 : segments;
    for (int k = 0; k < vertices; ++k) {
        Orvane::PathVertex v{};
        if (const PF_Err err = mask.getVertex(k, &v)) return err;
        box.add(placement.place(v.x, v.y));
        if (!open || k > 0) box.add(placement.place(v.x + v.inTangentX, v.y + v.inTangentY));
        if (!open || k < segments) box.add(placement.place(v.x + v.outTangentX, v.y + v.outTangentY));
    }
    return PF_Err_NONE;
}

Bounds reachBox(Bounds box, double pointScale) {
    // The box only grows. A pointScale of -2 widens it by 2, while 0.5 leaves it as it is.
    if (std::fabs(pointScale) > 1.0) box.scaleAbout(std::fabs(pointScale));
    return box;
}

PF_Err generatePathPoints(PathDrawerParameters& params, Common::Mask& mask, const MaskPlacement& placement, double pad,
                          const StrokeWorkFunc& work, Points& out) {
    double total = 0.0;
    if (const PF_Err err = mask.getTotalLength(&total)) return err;
    // t is a fraction of the total length. On error, p is left unchanged and the error goes back
    // to generatePoints.
    const auto position = [&](double t, Vector* p) {
        Orvane::PathPoint q{};
        const PF_Err err = mask.getPathPoint(t * total, false, &q);
        if (!err) *p = placement.place(q.x, q.y);
        return err;
    };
    // A lengthScale of zero or below is spaced as 1e-6, which avoids a zero step unit.
    const double stepUnit = std::max(kMinLengthScale, params.lengthScale);
    if (const PF_Err err = generatePoints(layoutOf(params), total, stepUnit, position, work, out)) return err;
    // The points are scaled before finishPoints applies rotation and the pad.
    scalePoints(out, params.pointScale);
    finishPoints(out, params.rotation, pad);
    return PF_Err_NONE;
}

PF_Err PathDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                           PF_LayerDef* output, PathDrawerParameters* params, const Common::StaticParameters& statics) {
    return drawPath<StrokeStyle::Normal>(in_data, suites, bpc, input, output, params, statics);
}

PF_Err FadedPathDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                PF_LayerDef* output, PathDrawerParameters* params,
                                const Common::StaticParameters& statics) {
    return drawPath<StrokeStyle::Faded>(in_data, suites, bpc, input, output, params, statics);
}

}  // namespace Drawer
