/*
 * Handles custom UI events for one text parameter in the Effect Controls window. handleEvent
 * checks its arguments, ignores other windows and parameters, and dispatches on the event type.
 * Draw events paint the label through DRAWBOT. Clicks run the edit callback, and cursor events
 * show a hand over the text area. The label text and the edit action come from the TextParam
 * callbacks, and every position comes from a TextFrame built from the current frame rectangle.
 */
#include "orvane/custom_data/text_param_ui.h"

#include <algorithm>

#include "AEGP_SuiteHandler.h"
#include "DrawbotObjects.h"
#include "orvane/custom_data/custom_ui_frame.h"
#include "orvane/custom_data/drawbot_session.h"

namespace Orvane::CustomUI {

namespace {

// Paints the label at the inset of the frame; a DRAWBOT failure is thrown.
void paintLabel(const DRAWBOT_DrawbotSuite1& draw, const DRAWBOT_SurfaceSuite1& surfaces,
                const DRAWBOT_SupplierSuite1* supplierSuite, DRAWBOT_DrawRef drawRef, const Label& label,
                const TextFrame& frame) {
    DRAWBOT_SupplierRef supplier = nullptr;
    DRAWBOT_SurfaceRef surface = nullptr;
    checkDrawbot(draw.GetSupplier(drawRef, &supplier));
    checkDrawbot(draw.GetSurface(drawRef, &surface));

    // White with the label's alpha, so a disabled parameter is drawn dimmed.
    const DRAWBOT_ColorRGBA white{1.0f, 1.0f, 1.0f, label.alpha};
    DRAWBOT_BrushP brush(supplierSuite, supplier, &white);
    DRAWBOT_FontP font(supplierSuite, supplier, static_cast<float>(frame.fontSize));

    checkDrawbot(surfaces.SetAntiAliasPolicy(surface, kDRAWBOT_AntiAliasPolicy_Medium));
    // The baseline sits fontSize below the top. For example, bottom - top = 20 gives a font size
    // and baseline offset of 16.
    const DRAWBOT_PointF32 origin{static_cast<float>(frame.frame.left + frame.inset),
                                  static_cast<float>(frame.frame.top + frame.fontSize)};
    checkDrawbot(surfaces.DrawString(surface, brush.Get(), font.Get(), label.text.c_str(), &origin,
                                     kDRAWBOT_TextAlignment_Left, kDRAWBOT_TextTruncation_EndEllipsis,
                                     static_cast<float>(std::max(0.0, frame.width - frame.inset))));
    // A refused release is reported, not swallowed by the destructors.
    font.ReleaseObject();
    brush.ReleaseObject();
}

PF_Err drawLabel(PF_InData* in_data, PF_OutData* out_data, const PF_ParamDef& param, PF_EventExtra& extra,
                 const TextParam& ui) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    const PF_EffectCustomUISuite1* customUi = suites.EffectCustomUISuite1();
    const DRAWBOT_DrawbotSuite1* draw = suites.DrawSuite1();
    const DRAWBOT_SurfaceSuite1* surfaces = suites.SurfaceSuite1();
    PF_Err err = PF_Err_NONE;
    {
        // Scoped, so the DRAWBOT suites are released before the event is marked handled.
        const DrawbotSession drawbot(in_data, out_data);
        err = drawbot.error();
        DRAWBOT_DrawRef drawRef = nullptr;
        if (!err) err = customUi->PF_GetDrawingReference(extra.contextH, &drawRef);
        // A null drawing reference with no error skips painting without failing.
        if (!err && drawRef) {
            const Label label = ui.label(param);
            try {
                paintLabel(*draw, *surfaces, drawbot.supplier(), drawRef, label,
                           TextFrame(extra.effect_win.current_frame));
            } catch (const DRAWBOT_Exception& e) {
                // DRAWBOT failures thrown while painting become the returned error.
                err = e.error;
            }
        }
    }
    // Marked handled whether or not painting succeeded.
    extra.evt_out_flags = PF_EO_HANDLED_EVENT;
    return err;
}

PF_Err click(const PF_ParamDef& param, PF_EventExtra& extra, const TextParam& ui) {
    // When send_drag is set, the event is rewritten as a drag and no edit runs.
    if (extra.u.do_click.send_drag) {
        extra.e_type = PF_Event_DRAG;
        return PF_Err_NONE;
    }
    // Clicks on a disabled parameter do nothing.
    if (isDisabled(param)) return PF_Err_NONE;
    return ui.edit(param);
}

void adjustCursor(const PF_ParamDef& param, PF_EventExtra& extra) {
    // Only the parameter title area changes the cursor; elsewhere it is left alone.
    if (extra.effect_win.area != PF_EA_PARAM_TITLE) return;
    PF_AdjustCursor& cursor = extra.u.adjust_cursor;
    if (isDisabled(param)) {
        cursor.set_cursor = PF_Cursor_NONE;
        return;
    }
    const TextFrame frame(extra.effect_win.current_frame);
    const PF_Point mouse = cursor.screen_point;
    const auto textLeft = static_cast<A_long>(frame.frame.left + frame.inset);
    // The left and top edges are excluded and the right and bottom included. The hand shows only
    // to the right of the text inset.
    if (mouse.h > textLeft && mouse.h <= frame.frame.right && mouse.v > frame.frame.top &&
        mouse.v <= frame.frame.bottom) {
        cursor.set_cursor = PF_Cursor_HAND;
    }
}

}  // namespace

PF_Err handleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_EventExtra* extra,
                   int paramIndex, const TextParam& ui) {
    // Missing pointers or a missing context are argument errors.
    if (!in_data || !out_data || !params || !extra || !extra->contextH) return PF_Err_BAD_CALLBACK_PARAM;
    // Events for another window or parameter return no error and are left unhandled.
    if (extra->contextH->w_type != PF_Window_EFFECT || extra->effect_win.index != paramIndex) return PF_Err_NONE;
    // The index is checked against num_params only after it is known to be this parameter's event.
    if (paramIndex < 0 || paramIndex >= in_data->num_params || !params[paramIndex]) return PF_Err_BAD_CALLBACK_PARAM;
    const PF_ParamDef& param = *params[paramIndex];
    switch (extra->e_type) {
        case PF_Event_DRAW:
            return drawLabel(in_data, out_data, param, *extra, ui);
        case PF_Event_DO_CLICK:
            return click(param, *extra, ui);
        case PF_Event_ADJUST_CURSOR:
            adjustCursor(param, *extra);
            return PF_Err_NONE;
        // Other event types are not marked handled.
        default:
            return PF_Err_NONE;
    }
}

}  // namespace Orvane::CustomUI
