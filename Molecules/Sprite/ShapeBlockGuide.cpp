// The guide of a source-shape block: a dot at the source's centre, the outline of the shape
// and the transform's three axes, from the values the draw event carries.
#include "Common/GenerateR.h"
#include "OrvaneGui.h"
#include "Sprite/ExploderParams.h"
#include "Sprite/ShapeBlockUi.h"
#include "orvane/parameter/checkout.h"

namespace Common {

namespace {

using Point = GuiDrawer::Point;
using Color = GuiDrawer::Color;

constexpr float kShapeBlockDotSize = 5.0f;
constexpr double kShapeBlockMarkSize = 100.0;  // the square of the shapes without an outline, unscaled

bool guideWindow(const PF_EventExtra& extra) {
    // The unsigned cast turns any negative window type into a value above PF_Window_LAYER, so only
    // types from 0 up to it pass. A null context never draws.
    return extra.contextH && static_cast<A_u_long>(extra.contextH->w_type) <= PF_Window_LAYER;
}

// Values of the event's parameter array at base + offset.
class BlockValues {
public:
    // Keeps the caller's array pointer. base is added to each offset, so the array must reach base
    // plus the largest offset read.
    BlockValues(PF_ParamDef* params[], int base) : params_(params), base_(base) {}

    const PF_ParamDef& def(int offset) const { return *params_[base_ + offset]; }
    double number(int offset) const { return def(offset).u.fs_d.value; }
    // Angles are 16.16 fixed-point degrees: 5898240 / 65536 = 90 degrees, which becomes pi/2
    // radians.
    double radians(int offset) const { return def(offset).u.ad.value / 65536.0 * Orvane::kDegreesToRadians; }
    A_long item(int offset) const { return def(offset).u.pd.value; }
    Point point(int offset, int zOffset) const {
        const PF_PointDef& p = def(offset).u.td;
        // x and y come from the 16.16 fixed-point point parameter, and z comes from the float
        // slider at zOffset.
        return {p.x_value / 65536.0, p.y_value / 65536.0, number(zOffset)};
    }

private:
    PF_ParamDef** params_;
    int base_;
};

struct Guide {
    GuiDrawer& drawer;
    Color color;
    float width;
    Point centre;
    E frame;  // of the shape: the axes turned by the exploder's axes and transform
};

// The outline of the type; false when nothing more is to be drawn (a Layer type without a
// layer), with the lookup's error.
PF_Err drawShapeBlockShape(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, const BlockValues& v,
                           const Guide& g, bool& goOn) {
    using namespace ExploderBlock;
    // Scale is in percent: 150 turns Width 200 into w = 300, and the same k scales height and
    // depth.
    const double k = v.number(kScale) / 100.0;
    const double w = v.number(kWidth) * k;
    const double h = v.number(kHeight) * k;
    const double d = v.number(kDepth) * k;
    switch (v.item(kType)) {
        case ExploderType::kLine: {
            const double aX = v.number(kAlignmentX) / 100.0;
            const double aY = v.number(kAlignmentY) / 100.0;
            const double aZ = v.number(kAlignmentZ) / 100.0;
            // Alignment splits the line around the centre along each axis. With aX = 0.5 and w =
            // 300 the line runs from -150 to +150 along frame.x; with aX = 0 it runs from the
            // centre to +300. The square is drawn only after the stroke succeeds.
            const Point from = g.centre + g.frame.x * (-aX * w) + g.frame.y * (-aY * h) + g.frame.z * (-aZ * d);
            const Point to =
                g.centre + g.frame.x * ((1 - aX) * w) + g.frame.y * ((1 - aY) * h) + g.frame.z * ((1 - aZ) * d);
            const PF_Err err = g.drawer.drawStroke(from, to, g.color, g.width);
            return err ? err
                       : g.drawer.drawStrokeRect(g.centre, g.frame, kShapeBlockMarkSize, kShapeBlockMarkSize, g.color,
                                                 g.width);
        }
        case ExploderType::kPlane: return g.drawer.drawStrokeRect(g.centre, g.frame, w, h, g.color, g.width);
        case ExploderType::kLayer: {
            std::optional<Orvane::Vector2<int>> size;
            // The Layer popup is 1-based, so item 1 looks up layer 0. goOn is false when the
            // lookup fails or finds no size, and the lookup's code, zero or not, is then returned
            // so the caller skips the axes.
            const PF_Err err = getMoleculesLayerSize(pluginId, in_data, suites, int(v.item(kLayer)) - 1, size);
            goOn = !err && size;
            if (!goOn) return err;
            // The layer's size takes both scales: a Scale of 150% and a Layer Scale of 50% give
            // 0.75, so a 1920-pixel-wide layer draws 1440 wide.
            const double k2 = k * v.number(kLayerScale) / 100.0;
            return g.drawer.drawStrokeRect(g.centre, g.frame, size->x * k2, size->y * k2, g.color, g.width);
        }
        case ExploderType::kDisk:
        case ExploderType::kRing: return g.drawer.drawStrokeRing(g.centre, g.frame, w, h, g.color, g.width);
        case ExploderType::kCuboid: return g.drawer.drawStrokeCuboid(g.centre, g.frame, w, h, d, g.color, g.width);
        case ExploderType::kSphere:
        case ExploderType::kSphereSurface:
            return g.drawer.drawStrokeSphere(g.centre, g.frame, w, h, d, g.color, g.width);
        // Any type value not listed above gets the fixed square, which k does not scale.
        default:
            return g.drawer.drawStrokeRect(g.centre, g.frame, kShapeBlockMarkSize, kShapeBlockMarkSize, g.color,
                                           g.width);
    }
}

// The transform's axes, without the block's axes turn; the green one points up the screen.
PF_Err drawAxes(GuiDrawer& drawer, const Point& c, const E& axes, float width) {
    // Color takes alpha first, so the three gizmos are opaque red, green and blue. The first
    // failing draw stops the rest.
    PF_Err err = drawer.drawGizmo(c, axes.x, axes.y, axes.z, Color(1.0f, 1.0f, 0.0f, 0.0f), width);
    if (!err) err = drawer.drawGizmo(c, -axes.y, axes.x, axes.z, Color(1.0f, 0.0f, 1.0f, 0.0f), width);
    if (!err) err = drawer.drawGizmo(c, axes.z, axes.x, axes.y, Color(1.0f, 0.0f, 0.0f, 1.0f), width);
    return err;
}

PF_Err drawShapeBlockGuide(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                           PF_EventExtra* extra, int base, int guide, const Orvane::Matrix4<double>& orientation,
                           const Point& position) {
    using namespace ExploderBlock;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    GuiDrawer drawer(in_data, out_data, extra, suites);
    PF_Err err = drawer.init();
    if (err) return err;

    const PF_Pixel style = params[guide + kGuiColor]->u.cd.value;
    // The style is read at guide, not base. The 8-bit channels become 0 to 1, and the opacity
    // percent becomes the alpha, which is passed first.
    const Color color(float(params[guide + kGuiOpacity]->u.fs_d.value / 100.0), style.red / 255.0f,
                      style.green / 255.0f, style.blue / 255.0f);
    const float width = float(params[guide + kGuiStrokeWidth]->u.fs_d.value);

    const BlockValues v(params, base);
    // These are the block's own axes turn angles, which turn only the outline, not the drawn axes.
    const Orvane::Vector3<double> axes(v.radians(kXAxis), v.radians(kYAxis), v.radians(kZAxis));
    // The anchor and the position each take their z from its own slider, and the scale is the
    // percent over 100.
    const Orvane::Matrix4<double> m =
        generateTransform(v.point(kAnchorPoint, kAnchorPointZ), v.number(kScale) / 100.0,
                          {v.radians(kXRotation), v.radians(kYRotation), v.radians(kZRotation)},
                          v.point(kPosition, kPositionZ));
    // The centre is position mapped by m. The outline's frame is E{}.rotate of generateR(axes) *
    // orientation * m, in that product order.
    const Guide g{drawer, color, width, Orvane::transformPoint(m, position), E{}.rotate(generateR(axes) * orientation * m)};

    err = drawer.drawPoint(g.centre, color, kShapeBlockDotSize);
    // goOn stays true unless the Layer case finds nothing; in that case the axes are skipped.
    bool goOn = true;
    if (!err) err = drawShapeBlockShape(pluginId, in_data, suites, v, g, goOn);
    if (!err && goOn) err = drawAxes(drawer, g.centre, E{}.rotate(m), width);
    return err;
}

}  // namespace

PF_Err handleShapeBlockEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                             PF_EventExtra* extra, int base, int guide, const Orvane::Matrix4<double>& orientation,
                             Orvane::Vector3<double> position) {
    // A null extra is reported as a bad parameter.
    if (!extra) return PF_Err_BAD_CALLBACK_PARAM;
    // Other events, and draws outside the accepted windows, return no error without marking the
    // event handled.
    if (extra->e_type != PF_Event_DRAW || !guideWindow(*extra)) return PF_Err_NONE;
    const PF_Err err =
        drawShapeBlockGuide(pluginId, in_data, out_data, params, extra, base, guide, orientation, position);
    // A draw event is marked handled even when drawing returned an error, and that error is passed
    // back.
    extra->evt_out_flags = PF_EO_HANDLED_EVENT;
    return err;
}

}  // namespace Common
