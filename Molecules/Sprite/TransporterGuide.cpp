// The transporter block's guide: a dot at the block's centre and the outline of its shape, from
// the values the draw event carries.
#include "Common/ElementGuide.h"
#include "Sprite/TransporterParams.h"

namespace Common {

namespace {

using Point = GuiDrawer::Point;

// The size passed to drawPoint for the centre dot.
constexpr float kTransporterDotSize = 5.0f;
// Used both for the centre square that follows a Line and for every type reaching the default
// case.
constexpr double kTransporterMarkSize = 100.0;  // the square of the shapes without an outline of their own

// Works only from the raw parameter values of the event, not from a Transporter instance. Widths,
// heights and depths are passed in full; the drawer receives the same values for Disk, Ring and
// both spheres.
PF_Err drawTransporterShape(GuiDrawer& drawer, PF_ParamDef* params[], int base, const Point& c,
                            const GuideStyle& style) {
    using namespace TransporterBlock;
    // The frame of the guide comes from the three axis parameters, the same inputs that turn the
    // rendered shape.
    const E e = frameOf(params, base + kXAxis, base + kYAxis, base + kZAxis);
    const double w = floatOf(params, base + kWidth);
    const double h = floatOf(params, base + kHeight);
    const double d = floatOf(params, base + kDepth);
    // The popup value is the 1-based " Type" item, compared directly with TransporterType.
    switch (params[base + kType]->u.pd.value) {
        case TransporterType::kLine: {
            // Percents become fractions. Example: Width 500 and Alignment X 50 give 0.5, so the
            // line runs from 250 before the centre along e.x to 250 after it. This matches
            // LineTransporter's span for t from 0 to 1.
            const double ax = floatOf(params, base + kAlignmentX) * 0.01;
            const double ay = floatOf(params, base + kAlignmentY) * 0.01;
            const double az = floatOf(params, base + kAlignmentZ) * 0.01;
            const Point from = c - e.x * (ax * w) - e.y * (ay * h) - e.z * (az * d);
            const Point to = c + e.x * ((1 - ax) * w) + e.y * ((1 - ay) * h) + e.z * ((1 - az) * d);
            // The line is stroked first. A failure there skips the centre square and returns that
            // error.
            const PF_Err err = drawer.drawStroke(from, to, style.color, style.width);
            return err ? err
                       : drawer.drawStrokeRect(c, e, kTransporterMarkSize, kTransporterMarkSize, style.color,
                                               style.width);
        }
        case TransporterType::kPlane: return drawer.drawStrokeRect(c, e, w, h, style.color, style.width);
        case TransporterType::kDisk:
        // Disk and Ring share one outline, since the guide shows only the ellipse's edge.
        case TransporterType::kRing: return drawer.drawStrokeRing(c, e, w, h, style.color, style.width);
        case TransporterType::kCuboid: return drawer.drawStrokeCuboid(c, e, w, h, d, style.color, style.width);
        // The filled and the surface-only sphere draw the same outline.
        case TransporterType::kSphere:
        case TransporterType::kSphereSurface:
            return drawer.drawStrokeSphere(c, e, w, h, d, style.color, style.width);
        // Point, Path, Text Layer and the separator values get only the fixed square; a path or
        // text outline is not drawn here.
        default:
            return drawer.drawStrokeRect(c, e, kTransporterMarkSize, kTransporterMarkSize, style.color, style.width);
    }
}

// A new drawer is set up for each event. If it fails to initialise, nothing is drawn and its error
// is returned.
PF_Err drawTransporterGuide(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra,
                            int base, int guideIndex, const Point& centre) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    GuiDrawer drawer(in_data, out_data, extra, suites);
    PF_Err err = drawer.init();
    if (err) return err;
    const GuideStyle style = guideStyleOf(params, guideIndex);
    // The dot is drawn before the shape, and a failed dot skips the shape.
    err = drawer.drawPoint(centre, style.color, kTransporterDotSize);
    return err ? err : drawTransporterShape(drawer, params, base, centre, style);
}

}  // namespace

// A null extra is rejected. Events other than guide draws succeed untouched. A draw event is
// marked handled even when drawing failed, and the drawing error is still returned.
PF_Err TransporterHandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef*,
                              PF_EventExtra* extra, int base, int guideIndex, Orvane::Vector3<double> centre) {
    if (!extra) return PF_Err_BAD_CALLBACK_PARAM;
    if (!isGuideDraw(extra)) return PF_Err_NONE;
    const PF_Err err = drawTransporterGuide(in_data, out_data, params, extra, base, guideIndex, centre);
    extra->evt_out_flags = PF_EO_HANDLED_EVENT;
    return err;
}

}  // namespace Common
