/*
 * Draws a flat cubic Bezier stroke. drawCurve pads the control points' box by the stroke's reach
 * and drops a curve whose box misses the output. It then samples the curve into points and passes
 * them to the flat stroke pipeline. The perspective drawer shares generateCurvePoints, which
 * spreads samples over the curve's length and finishes them with the block's rotation and the pad.
 * The two execute entries differ only in stroke style.
 */
#include "Drawer/CurveDrawer.h"

#include <algorithm>

#include "Drawer/StrokePipeline.h"
#include "OrvaneCurve.h"

namespace Drawer {

namespace {

// Below this the curve counts as this long, so that its samples are still spread over it.
constexpr double kMinCurveLength = 1e-6;

template <StrokeStyle style>
PF_Err drawCurve(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                 PF_LayerDef* output, CurveDrawerParameters* params) {
    // The same pad serves the early miss test and grows each sample's box.
    const double pad = strokeReach(*params, style) + 0.5;
    // A cubic Bezier lies inside its control points' hull, so a box that misses the output means
    // the curve misses it too.
    if (outsideOutput(controlBox(*params), pad, output)) return PF_Err_NONE;
    Points points;
    // The flat drawer gets no command record: the budget counts this stroke's work alone.
    Orvane::AbortBudget budget;
    if (const PF_Err err = generateCurvePoints(*params, pad, abortWork(in_data, budget), points)) return err;
    return drawFlatStroke(in_data, suites, budget, bpc, input, output, lookOf(*params), style, points);
}

}  // namespace

Bounds controlBox(const CurveDrawerParameters& params) {
    Bounds box;
    for (const Vector& p : params.points) box.add(p);
    return box;
}

PF_Err generateCurvePoints(CurveDrawerParameters& params, double pad, const StrokeWorkFunc& work, Points& out) {
    const Common::Curve curve(params.points[0], params.points[1], params.points[2], params.points[3]);
    // A zero-length curve, such as four equal points, is measured as kMinCurveLength, so
    // generatePoints always gets a positive total.
    const double total = std::max(curve.getLength(), kMinCurveLength);
    const PF_Err err = generatePoints(layoutOf(params), total, 1.0,
                                      [&curve](double t, Vector* p) { return curve.getPoint(t, p); }, work, out);
    if (err) return err;
    // Points are finished only after generation succeeds; on error `out` is left as generatePoints
    // left it.
    finishPoints(out, params.rotation, pad);
    return PF_Err_NONE;
}

PF_Err CurveDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                            PF_LayerDef* output, CurveDrawerParameters* params) {
    return drawCurve<StrokeStyle::Normal>(in_data, suites, bpc, input, output, params);
}

PF_Err FadedCurveDrawer::execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                                 PF_LayerDef* output, CurveDrawerParameters* params) {
    return drawCurve<StrokeStyle::Faded>(in_data, suites, bpc, input, output, params);
}

}  // namespace Drawer
