/*
 * Draws the axes guide of an effector for one draw event. A GuiDrawer is opened and initialised
 * inside a block, so it is destroyed before the event is marked handled. The drawer marks the zone
 * centre, the separate R centre when one is used, and three arrows built from the frame of the
 * axis angles. Every draw stops at the first error.
 */
#include "SpriteEffector/EffectorGuide.h"

#include "SpriteEffector/ZoneParams.h"

namespace Common {

namespace {

constexpr float kPointSize = 5.0f;

}  // namespace

PF_Err drawAxesGuide(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef** params, PF_EventExtra* extra,
                     const AxesGuideParams& where) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    PF_Err err = PF_Err_NONE;
    {
        GuiDrawer drawer(in_data, out_data, extra, suites);
        err = drawer.init();
        if (!err) {
            const GuideStyle style = guideStyleOf(params, where.guideFirst);
            const int zone = where.zoneFirst;
            const GuiDrawer::Point c = pointOf(params, zone + ZoneParam::kCenter, zone + ZoneParam::kCenterZ);
            err = drawer.drawPoint(c, style.color, kPointSize);
            // "Use Zone Center" off means the R centre has its own point, read from the two
            // parameters right after the checkbox.
            if (!err && params[where.useZoneCenter]->u.bd.value == 0) {
                err = drawer.drawPoint(pointOf(params, where.useZoneCenter + 1, where.useZoneCenter + 2), style.color,
                                       kPointSize);
            }
            // Each arrow is drawn from the zone centre, with a different ordering of the frame
            // vectors and its own colour.
            const E e = frameOf(params, where.axisX, where.axisX + 1, where.axisX + 2);
            if (!err) err = drawer.drawGizmo(c, e.x, e.y, e.z, {1, 1, 0, 0}, style.width);
            if (!err) err = drawer.drawGizmo(c, -e.y, e.x, e.z, {1, 0, 1, 0}, style.width);
            if (!err) err = drawer.drawGizmo(c, e.z, e.x, e.y, {1, 0, 0, 1}, style.width);
        }
    }
    // The event is marked handled even when initialising or drawing failed.
    extra->evt_out_flags = PF_EO_HANDLED_EVENT;
    return err;
}

}  // namespace Common
