// The custom UI of the coordinate-expression parameter in the Effect Controls window.
#include <algorithm>
#include <cstring>
#include <string>

#include "AEFX_SuiteHelper.h"
#include "CustomData/CoordinateExpressionData.h"
#include "CustomData/CoordinateExpressionDialog.h"
#include "CustomData/StoredExpression.h"
#include "DrawbotObjects.h"
#include "aegp_effect_suites.h"

namespace Common::CoordinateExpressionData {

namespace {

using Orvane::HandleMemory;

// Where the text sits in the parameter's frame.
struct TextFrame {
    explicit TextFrame(const PF_Rect& frame)
        : frame(frame),
          width(frame.right - frame.left + 1),
          inset(std::max(70.0, 0.5 * width + 15)),
          fontSize((frame.bottom - frame.top) * 0.8) {}

    PF_Rect frame;
    A_long width;
    double inset;  // from the left edge
    double fontSize;
};

bool isDisabled(const PF_ParamDef& param) { return (param.ui_flags & PF_PUI_DISABLED) != 0; }

// The four DRAWBOT suites, held for one drawing pass whichever way it ends.
class DrawbotSuitesScope {
public:
    DrawbotSuitesScope(PF_InData* in_data, PF_OutData* out_data) : in_data_(in_data), out_data_(out_data) {
        error_ = AEFX_AcquireDrawbotSuites(in_data_, out_data_, &suites_);
    }
    ~DrawbotSuitesScope() { AEFX_ReleaseDrawbotSuites(in_data_, out_data_, &suites_); }
    DrawbotSuitesScope(const DrawbotSuitesScope&) = delete;
    DrawbotSuitesScope& operator=(const DrawbotSuitesScope&) = delete;

    PF_Err error() const { return error_; }
    const DRAWBOT_SupplierSuite1* supplier() const { return suites_.supplier_suiteP; }

private:
    PF_InData* in_data_;
    PF_OutData* out_data_;
    DRAWBOT_Suites suites_{};
    PF_Err error_;
};

// What the title row shows: "(empty)" at full strength, or the text, dimmed by half
// when it does not parse; a disabled parameter is dimmed by half again.
struct Label {
    Label(const std::string& text, bool disabled) {
        Expression unused;
        const bool dimmed = !text.empty() && !parseExpression(text, unused);
        this->text = StoredExpression::toUTF16(text.empty() ? std::string("(empty)") : text);
        alpha = (disabled ? 0.5f : 1.0f) * (dimmed ? 0.5f : 1.0f);
    }

    Orvane::UTF16String text;
    float alpha;
};

// Paints the label at the inset of the frame; a DRAWBOT failure is thrown.
void paintLabel(const DRAWBOT_DrawbotSuite1& draw, const DRAWBOT_SurfaceSuite1& surfaces,
                const DRAWBOT_SupplierSuite1* supplierSuite, DRAWBOT_DrawRef drawRef, const Label& label,
                const TextFrame& frame) {
    DRAWBOT_SupplierRef supplier = nullptr;
    DRAWBOT_SurfaceRef surface = nullptr;
    checkDrawbot(draw.GetSupplier(drawRef, &supplier));
    checkDrawbot(draw.GetSurface(drawRef, &surface));

    const DRAWBOT_ColorRGBA white{1.0f, 1.0f, 1.0f, label.alpha};
    DRAWBOT_BrushP brush(supplierSuite, supplier, &white);
    DRAWBOT_FontP font(supplierSuite, supplier, static_cast<float>(frame.fontSize));

    checkDrawbot(surfaces.SetAntiAliasPolicy(surface, kDRAWBOT_AntiAliasPolicy_Medium));
    const DRAWBOT_PointF32 origin{static_cast<float>(frame.frame.left + frame.inset),
                                  static_cast<float>(frame.frame.top + frame.fontSize)};
    checkDrawbot(surfaces.DrawString(surface, brush.Get(), font.Get(), label.text.c_str(), &origin,
                                     kDRAWBOT_TextAlignment_Left, kDRAWBOT_TextTruncation_EndEllipsis,
                                     static_cast<float>(std::max(0.0, frame.width - frame.inset))));
    // A refused release is reported, not swallowed by the destructors.
    font.ReleaseObject();
    brush.ReleaseObject();
}

PF_Err drawLabel(PF_InData* in_data, PF_OutData* out_data, const PF_ParamDef& param, PF_EventExtra& extra) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    const PF_EffectCustomUISuite1* customUi = suites.EffectCustomUISuite1();
    const DRAWBOT_DrawbotSuite1* draw = suites.DrawSuite1();
    const DRAWBOT_SurfaceSuite1* surfaces = suites.SurfaceSuite1();
    PF_Err err = PF_Err_NONE;
    {
        const DrawbotSuitesScope drawbot(in_data, out_data);
        err = drawbot.error();
        DRAWBOT_DrawRef drawRef = nullptr;
        if (!err) err = customUi->PF_GetDrawingReference(extra.contextH, &drawRef);
        if (!err && drawRef) {
            const Label label(StoredExpression::read(HandleMemory(in_data), param.u.arb_d.value), isDisabled(param));
            try {
                paintLabel(*draw, *surfaces, drawbot.supplier(), drawRef, label,
                           TextFrame(extra.effect_win.current_frame));
            } catch (const DRAWBOT_Exception& e) {
                err = e.error;
            }
        }
    }
    extra.evt_out_flags = PF_EO_HANDLED_EVENT;
    return err;
}

// The dialog's reply, read from its memory handle within its size and freed.
PF_Err takeReply(const AEGP_MemorySuite1& memory, AEGP_MemHandle handle, std::string* reply) {
    if (!handle) return PF_Err_NONE;
    AEGP_MemSize size = 0;
    void* bytes = nullptr;
    PF_Err err = memory.AEGP_GetMemHandleSize(handle, &size);
    if (!err) err = memory.AEGP_LockMemHandle(handle, &bytes);
    if (!err) {
        if (bytes) reply->assign(static_cast<const char*>(bytes), strnlen(static_cast<const char*>(bytes), size));
        err = memory.AEGP_UnlockMemHandle(handle);
    }
    const PF_Err freeErr = memory.AEGP_FreeMemHandle(handle);
    return err ? err : freeErr;
}

// Stores the text into the parameter of the effect that runs the command.
PF_Err storeText(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, int paramIndex, const std::string& text) {
    const AEGP_PFInterfaceSuite1* pfInterface = suites.PFInterfaceSuite1();
    const AEGP_EffectSuite2* effects = suites.EffectSuite2();
    suites.StreamSuite9();  // acquired before the effect is taken, so a refusal leaks nothing
    Data data;
    StoredExpression::write(data.text, sizeof data.text, text);

    AEGP_EffectRefH effect = nullptr;
    PF_Err err = pfInterface->AEGP_GetNewEffectForEffect(pluginId, in_data->effect_ref, &effect);
    if (!err) err = SetData(pluginId, in_data, suites, effect, paramIndex, &data);
    if (effect) {
        const PF_Err disposeErr = effects->AEGP_DisposeEffect(effect);
        if (!err) err = disposeErr;
    }
    return err;
}

PF_Err editText(int pluginId, PF_InData* in_data, PF_OutData* out_data, const PF_ParamDef& param, int paramIndex) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    const AEGP_UtilitySuite11* utility = suites.UtilitySuite11();
    const AEGP_MemorySuite1* memory = suites.MemorySuite1();
    const std::string script =
        CoordinateExpressionDialog::script(std::string(param.name, strnlen(param.name, sizeof param.name)),
                                           StoredExpression::read(HandleMemory(in_data), param.u.arb_d.value));

    AEGP_MemHandle replyHandle = nullptr;
    std::string reply;
    PF_Err err = utility->AEGP_ExecuteScript(pluginId, script.c_str(), false, &replyHandle, nullptr);
    const PF_Err replyErr = takeReply(*memory, replyHandle, &reply);
    if (!err) err = replyErr;
    if (!err) {
        if (const auto text = CoordinateExpressionDialog::newText(reply)) {
            err = storeText(pluginId, in_data, suites, paramIndex, *text);
        }
    }
    out_data->out_flags |= PF_OutFlag_REFRESH_UI;
    return err;
}

PF_Err click(int pluginId, PF_InData* in_data, PF_OutData* out_data, const PF_ParamDef& param, PF_EventExtra& extra,
             int paramIndex) {
    if (extra.u.do_click.send_drag) {
        extra.e_type = PF_Event_DRAG;
        return PF_Err_NONE;
    }
    if (isDisabled(param)) return PF_Err_NONE;
    return editText(pluginId, in_data, out_data, param, paramIndex);
}

void adjustCursor(const PF_ParamDef& param, PF_EventExtra& extra) {
    if (extra.effect_win.area != PF_EA_PARAM_TITLE) return;
    PF_AdjustCursor& cursor = extra.u.adjust_cursor;
    if (isDisabled(param)) {
        cursor.set_cursor = PF_Cursor_NONE;
        return;
    }
    const TextFrame frame(extra.effect_win.current_frame);
    const PF_Point mouse = cursor.screen_point;
    const auto textLeft = static_cast<A_long>(frame.frame.left + frame.inset);
    if (mouse.h > textLeft && mouse.h <= frame.frame.right && mouse.v > frame.frame.top &&
        mouse.v <= frame.frame.bottom) {
        cursor.set_cursor = PF_Cursor_HAND;
    }
}

}  // namespace

PF_Err HandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef*,
                   PF_EventExtra* extra, int paramIndex) {
    if (!in_data || !out_data || !params || !extra || !extra->contextH) return PF_Err_BAD_CALLBACK_PARAM;
    if (extra->contextH->w_type != PF_Window_EFFECT || extra->effect_win.index != paramIndex) return PF_Err_NONE;
    if (paramIndex < 0 || paramIndex >= in_data->num_params || !params[paramIndex]) return PF_Err_BAD_CALLBACK_PARAM;
    const PF_ParamDef& param = *params[paramIndex];
    switch (extra->e_type) {
        case PF_Event_DRAW:
            return drawLabel(in_data, out_data, param, *extra);
        case PF_Event_DO_CLICK:
            return click(pluginId, in_data, out_data, param, *extra, paramIndex);
        case PF_Event_ADJUST_CURSOR:
            adjustCursor(param, *extra);
            return PF_Err_NONE;
        default:
            return PF_Err_NONE;
    }
}

}  // namespace Common::CoordinateExpressionData
