// The Curve layout's guide: the Bezier through the four "Repeater Point" parameters
// and its two control lines, over the composition and layer windows.
#include "AEFX_SuiteHelper.h"
#include "Atom/RepeaterParams.h"
#include "Atom/RepeaterUi.h"
#include "DrawbotObjects.h"
#include "orvane/transform/frame.h"

namespace Common {

namespace {

using namespace RepeaterGroup;

// Pen of the Curve guide, stroked 1.5 wide.
constexpr GuidePen kRepeaterGuidePen{{0.0f, 0.95f, 0.0f, 1.0f}, 1.5f};
// The two ends and two control points of one cubic Bezier, read from consecutive parameters.
constexpr int kCurvePoints = 4;

bool guideWindow(const PF_EventExtra& extra) {
    // A null context gets no guide; only window types up to the layer window draw one.
    return extra.contextH && static_cast<A_u_long>(extra.contextH->w_type) <= PF_Window_LAYER;
}

bool curveParamsPresent(const PF_InData* in_data, PF_ParamDef* params[], int typeIndex, int point1Index) {
    // Every index used must lie inside the host's parameter count and every parameter must be
    // present, so the reads below stay in range; point1Index + 4 may equal num_params but not
    // exceed it.
    if (!params || typeIndex < 0 || point1Index < 0 || typeIndex >= in_data->num_params ||
        point1Index + kCurvePoints > in_data->num_params || !params[typeIndex]) {
        return false;
    }
    for (int i = 0; i < kCurvePoints; ++i) {
        if (!params[point1Index + i]) return false;
    }
    return true;
}

// Rounded half away from zero, so a value read back from 16.16 stays as it was.
PF_Fixed toFixed(double value) {
    // The cast truncates toward zero, so adding ±0.5 turns it into rounding; for example, 1.00001
    // gives 65537.155, stored as 65537.
    return static_cast<PF_Fixed>(value * 65536.0 + (value < 0.0 ? -0.5 : 0.5));
}

// The four points in window pixels; the first conversion error.
PF_Err framePoints(PF_InData* in_data, PF_ParamDef* params[], PF_EventExtra* extra, int point1Index,
                   DRAWBOT_PointF32 (&points)[kCurvePoints]) {
    for (int i = 0; i < kCurvePoints; ++i) {
        const PF_PointDef& td = params[point1Index + i]->u.td;
        // Re-encodes the stored 16.16 point, unchanged by the round trip, as the fixed point the
        // conversion takes.
        PF_FixedPoint p{toFixed(td.x_value / 65536.0), toFixed(td.y_value / 65536.0)};
        // A conversion error stops the loop at that point, leaving the later points unset.
        if (const PF_Err err = Orvane::Source2FramePoint(in_data, extra, &p)) return err;
        points[i] = {static_cast<float>(p.x / 65536.0), static_cast<float>(p.y / 65536.0)};
    }
    return PF_Err_NONE;
}

// Makes, strokes and releases one path; DRAWBOT failures are thrown.
template <typename Build>
void strokePath(const DRAWBOT_Suites& drawbot, DRAWBOT_SupplierRef supplier, DRAWBOT_SurfaceRef surface,
                const DRAWBOT_PenP& pen, Build build) {
    DRAWBOT_PathP path(drawbot.supplier_suiteP, supplier);
    // The caller's lambda adds the segments; a DRAWBOT error inside it throws before the stroke.
    build(*drawbot.path_suiteP, path.Get());
    checkDrawbot(drawbot.surface_suiteP->StrokePath(surface, pen.Get(), path.Get()));
    path.ReleaseObject();
}

// Strokes three paths: the control line from point 1 to 2, the Bezier through all four, and the
// control line from 3 to 4. A DRAWBOT failure is returned as its error code, a conversion failure
// as the host error.
PF_Err strokeGuide(const DRAWBOT_Suites& drawbot, DRAWBOT_DrawRef drawRef, PF_InData* in_data,
                   PF_ParamDef* params[], PF_EventExtra* extra, int point1Index, const GuidePen& guidePen) {
    try {
        DRAWBOT_SurfaceRef surface = nullptr;
        DRAWBOT_SupplierRef supplier = nullptr;
        checkDrawbot(drawbot.drawbot_suiteP->GetSurface(drawRef, &surface));
        checkDrawbot(drawbot.drawbot_suiteP->GetSupplier(drawRef, &supplier));
        DRAWBOT_PointF32 p[kCurvePoints];
        // The points are converted before any pen or path is made, so a conversion error returns
        // with nothing to release.
        if (const PF_Err err = framePoints(in_data, params, extra, point1Index, p)) return err;

        DRAWBOT_PenP pen(drawbot.supplier_suiteP, supplier, &guidePen.color, guidePen.width);
        strokePath(drawbot, supplier, surface, pen, [&](const DRAWBOT_PathSuite1& paths, DRAWBOT_PathRef path) {
            checkDrawbot(paths.MoveTo(path, p[0].x, p[0].y));
            checkDrawbot(paths.LineTo(path, p[1].x, p[1].y));
        });
        strokePath(drawbot, supplier, surface, pen, [&](const DRAWBOT_PathSuite1& paths, DRAWBOT_PathRef path) {
            checkDrawbot(paths.MoveTo(path, p[0].x, p[0].y));
            checkDrawbot(paths.BezierTo(path, &p[1], &p[2], &p[3]));
        });
        strokePath(drawbot, supplier, surface, pen, [&](const DRAWBOT_PathSuite1& paths, DRAWBOT_PathRef path) {
            checkDrawbot(paths.MoveTo(path, p[2].x, p[2].y));
            checkDrawbot(paths.LineTo(path, p[3].x, p[3].y));
        });
        pen.ReleaseObject();
    } catch (const DRAWBOT_Exception& e) {
        // Any DRAWBOT failure from the surface, supplier, pen or the three strokes ends up here as
        // its code.
        return e.error;
    }
    return PF_Err_NONE;
}

PF_Err drawCurveGuide(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra,
                      int point1Index, const GuidePen& pen) {
    // Taken before the DRAWBOT suites, so a missing suite cannot leave them acquired.
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    const PF_EffectCustomUISuite1* customUi = suites.EffectCustomUISuite1();

    DRAWBOT_Suites drawbot{};
    PF_Err err = AEFX_AcquireDrawbotSuites(in_data, out_data, &drawbot);
    DRAWBOT_DrawRef drawRef = nullptr;
    // Each step runs only if the previous one succeeded; a null drawing reference draws nothing
    // and is no error.
    if (!err) err = customUi->PF_GetDrawingReference(extra->contextH, &drawRef);
    if (!err && drawRef) err = strokeGuide(drawbot, drawRef, in_data, params, extra, point1Index, pen);
    // Released even after a failure; the first error wins, so a release error is reported only
    // when drawing succeeded.
    const PF_Err released = AEFX_ReleaseDrawbotSuites(in_data, out_data, &drawbot);
    return err ? err : released;
}

}  // namespace

// Acts only on draw events in the composition or layer window, and draws only when the type popup
// equals curveType; other events return no error and are left unhandled.
PF_Err CurveGuideHandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra,
                             int typeIndex, int curveType, int point1Index) {
    if (!extra) return PF_Err_BAD_CALLBACK_PARAM;
    if (extra->e_type != PF_Event_DRAW || !guideWindow(*extra)) return PF_Err_NONE;
    // Marked handled before validation, so a parameter error or a non-Curve type still claims the
    // draw event.
    extra->evt_out_flags = PF_EO_HANDLED_EVENT;
    if (!curveParamsPresent(in_data, params, typeIndex, point1Index)) return PF_Err_INVALID_INDEX;
    if (params[typeIndex]->u.pd.value != curveType) return PF_Err_NONE;
    return drawCurveGuide(in_data, out_data, params, extra, point1Index, kRepeaterGuidePen);
}

// Same flow as CurveGuideHandleEvent without the type test: point1Index is passed as the type
// index too, so only the four points are checked.
PF_Err BezierGuideHandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra,
                              int point1Index, const GuidePen& pen) {
    if (!extra) return PF_Err_BAD_CALLBACK_PARAM;
    if (extra->e_type != PF_Event_DRAW || !guideWindow(*extra)) return PF_Err_NONE;
    extra->evt_out_flags = PF_EO_HANDLED_EVENT;
    if (!curveParamsPresent(in_data, params, point1Index, point1Index)) return PF_Err_INVALID_INDEX;
    return drawCurveGuide(in_data, out_data, params, extra, point1Index, pen);
}

PF_Err RepeaterHandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef*,
                           PF_EventExtra* extra, int base) {
    // The Curve guide at the group's offsets: the type popup at base + kType and the four points
    // from base + kPoint1.
    return CurveGuideHandleEvent(in_data, out_data, params, extra, base + kType, RepeaterType::kCurve, base + kPoint1);
}

}  // namespace Common
