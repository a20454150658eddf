// The zone guide: its centre, then the zone's shape and the outer edge of its falloff band.
#include <algorithm>
#include <vector>

#include "SpriteEffector/EffectorGuide.h"
#include "SpriteEffector/ZoneParams.h"

namespace Common {

namespace {

using Point = GuiDrawer::Point;

// Size of the mark drawn at the zone centre.
constexpr float kCentreSize = 5.0f;
// Half size of the half-space square, as a share of the shorter frame side; e.g. 1080 x 0.45 =
// 486.
constexpr double kPlaneHalfSize = 0.45;
// Drawn length of a line zone's cylinders, as a share of the longer frame side.
constexpr double kLineLength = 0.9;

// The plane through the centre and the same square moved to the far edge of the band.
PF_Err drawHalfSpace(GuiDrawer& drawer, const PF_InData* in_data, const ZoneShape& z, const GuideStyle& s) {
    const double a = kPlaneHalfSize * std::min(in_data->width, in_data->height);
    const Point u = z.frame.y * a, v = z.frame.z * a;
    std::vector<Point> square = {z.c - u - v, z.c + u - v, z.c + u + v, z.c - u + v};
    PF_Err err = drawer.drawStroke(square, s.color, s.width, true);
    if (err) return err;
    // The second square is the first moved by the falloff against the frame's X axis.
    for (Point& p : square) p = p - z.frame.x * z.falloff;
    return drawer.drawStroke(square, s.color, s.width, true);
}

// Each shape is drawn twice: at its own size and at the outer edge of the falloff band. The first
// error stops the second stroke.
PF_Err drawShape(GuiDrawer& drawer, const PF_InData* in_data, const ZoneShape& z, const GuideStyle& s) {
    const double f = z.falloff;
    switch (z.mode) {
        case ZoneMode::kHalfSpace: return drawHalfSpace(drawer, in_data, z, s);
        case ZoneMode::kLine: {
            const double h = kLineLength * std::max(in_data->width, in_data->height);
            PF_Err err = drawer.drawStrokeCylinder(z.c, z.frame, z.radius, h, s.color, s.width);
            return err ? err : drawer.drawStrokeCylinder(z.c, z.frame, z.radius + f, h, s.color, s.width);
        }
        case ZoneMode::kSphere: {
            // A sphere needs no orientation, so it is drawn with a default frame.
            PF_Err err = drawer.drawStrokeSphere(z.c, E{}, z.radius, s.color, s.width);
            return err ? err : drawer.drawStrokeSphere(z.c, E{}, z.radius + f, s.color, s.width);
        }
        case ZoneMode::kCuboid: {
            PF_Err err = drawer.drawStrokeCuboid(z.c, z.frame, z.width, z.height, z.depth, s.color, s.width);
            if (err) return err;
            // The band surrounds the cuboid on both sides of each axis, so each size grows by
            // twice the falloff.
            return drawer.drawStrokeCuboid(z.c, z.frame, z.width + 2 * f, z.height + 2 * f, z.depth + 2 * f, s.color,
                                           s.width);
        }
        // Unknown modes draw nothing, and this is no error.
        default: return PF_Err_NONE;
    }
}

}  // namespace

// The drawer sits in its own scope, so it is destroyed before the event is marked handled. The
// event is marked handled even when drawing failed, and the error is returned.
PF_Err drawZoneGuide(PF_InData* in_data, PF_OutData* out_data, PF_EventExtra* extra, const GuideStyle& style,
                     const ZoneShape& zone) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    PF_Err err = PF_Err_NONE;
    {
        GuiDrawer drawer(in_data, out_data, extra, suites);
        err = drawer.init();
        if (!err) err = drawer.drawPoint(zone.c, style.color, kCentreSize);
        if (!err) err = drawShape(drawer, in_data, zone, style);
    }
    extra->evt_out_flags = PF_EO_HANDLED_EVENT;
    return err;
}

PF_Err ZoneHandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef** params, PF_LayerDef*,
                       PF_EventExtra* extra, int zoneBase, int guideBase) {
    using namespace ZoneParam;
    // Every event that is not a guide draw passes through with no error.
    if (!isGuideDraw(extra)) return PF_Err_NONE;
    // The zone's parameters lie at fixed offsets from zoneBase, so one handler serves any effect
    // that uses this zone layout.
    const ZoneShape zone{params[zoneBase + kMode]->u.pd.value,
                         pointOf(params, zoneBase + kCenter, zoneBase + kCenterZ),
                         floatOf(params, zoneBase + kRadius),
                         floatOf(params, zoneBase + kWidth),
                         floatOf(params, zoneBase + kHeight),
                         floatOf(params, zoneBase + kDepth),
                         floatOf(params, zoneBase + kFalloff),
                         frameOf(params, zoneBase + kRotationX, zoneBase + kRotationY, zoneBase + kRotationZ)};
    return drawZoneGuide(in_data, out_data, extra, guideStyleOf(params, guideBase), zone);
}

}  // namespace Common
