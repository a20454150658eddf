// The MoleculeControl effect that every baked shape layer carries: its parameters hold the
// baked sprite's values as keyframes, which expressions on the layer may read. It draws
// nothing of its own and has no options button, custom UI or guide.
#include "Common/MoleculeControlParams.h"
#include "Common/ParamRows.h"
#include "ElementCommands.h"
#include "orvane/default/command.h"
#include "orvane/plugin/entry.h"

namespace MoleculeControl {

namespace {

constexpr Orvane::Default::Version kVersion{1, 0, 0, 3, 1};  // 1.0.0, release, build 1
constexpr const char* kYear = "2016";
// The input layer sits before kPosition and Saturation is the last parameter, so the count is one
// past Saturation's index.
constexpr int kParamCount = kSaturation + 1;

// PF_OutFlag_I_AM_OBSOLETE keeps the effect out of the host's effect menu while it still loads on
// layers that carry it.
constexpr A_long kOutFlags = PF_OutFlag_I_AM_OBSOLETE | PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
constexpr A_long kOutFlags2 =
    PF_OutFlag2_REVEALS_ZERO_ALPHA | PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;
// Changing either flag set fails the build until these words, and the record they mirror, change
// with it.
static_assert(kOutFlags == 0x06200000 && kOutFlags2 == 0x1480, "the registry record states these words");

// Every row starts collapsed, the topic end included; nothing else is flagged.
constexpr Common::ParamRow collapsedEnd() {
    Common::ParamRow row = Common::groupEnd();
    row.flags = Common::kTwirly;
    return row;
}

// Rows are added in order from kPosition, so their order must follow the parameter indices; the
// assert below checks only the count.
constexpr Common::ParamRow kControlRows[] = {
    Common::point("Position", 50, 50),
    Common::floatSlider("Position Z", 0, -1000000, 1000000, -100, 100, 1),
    Common::percentSlider("Scale", 100, -100000, 100000, 0, 100, 2),
    Common::angle("Rotation", 0),
    Common::groupStart("Orientations"),
    Common::angle("Orientation X", 0),
    Common::angle("Orientation Y", 0),
    Common::angle("Orientation Z", 0),
    collapsedEnd(),
    Common::percentSlider("Opacity", 100, 0, 100, 0, 100, 1),
    Common::color("Color", {255, 255, 255, 255}),
    Common::percentSlider("Color Opacity", 0, 0, 100, 0, 100, 1),
    Common::angle("Hue", 0),
    Common::percentSlider("Lightness", 100, 0, 10000, 0, 200, 1),
    Common::percentSlider("Saturation", 100, 0, 10000, 0, 200, 1),
};
static_assert(sizeof(kControlRows) / sizeof(kControlRows[0]) == kParamCount - kPosition,
              "one row per parameter after the input layer");

// The count is reported only once every parameter is in.
PF_Err paramsSetup(PF_InData* in_data, PF_OutData* out_data) {
    const PF_Err err = Common::addParamRows(in_data, kControlRows, kPosition);
    if (!err) out_data->num_params = kParamCount;
    return err;
}

}  // namespace

}  // namespace MoleculeControl

ORVANE_EXPORT PF_Err EntryPointFuncMoleculeControl(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                                   PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    using namespace MoleculeControl;
    // Null pointers are rejected before dispatch, since every branch uses them.
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    return Orvane::guardCommand(out_data, [&]() -> PF_Err {
        switch (cmd) {
            case PF_Cmd_ABOUT:
                return Orvane::Default::About(getPluginName(), kYear, kVersion, in_data, out_data, params, output);
            case PF_Cmd_GLOBAL_SETUP:
                return Orvane::Default::GlobalSetup(kVersion, kOutFlags, kOutFlags2, in_data, out_data, params,
                                                    output);
            case PF_Cmd_GLOBAL_SETDOWN: return Orvane::Default::GlobalSetdown(in_data);
            case PF_Cmd_PARAMS_SETUP: return paramsSetup(in_data, out_data);
            // Any parameter edit asks the host for a new render.
            case PF_Cmd_USER_CHANGED_PARAM: out_data->out_flags |= PF_OutFlag_FORCE_RERENDER; return PF_Err_NONE;
            // Sent because of PF_OutFlag_SEND_UPDATE_PARAMS_UI; the effect only asks for a UI
            // refresh.
            case PF_Cmd_UPDATE_PARAMS_UI: out_data->out_flags |= PF_OutFlag_REFRESH_UI; return PF_Err_NONE;
            case PF_Cmd_SMART_PRE_RENDER:
                return Common::passThroughPreRender(in_data, static_cast<PF_PreRenderExtra*>(extra));
            case PF_Cmd_SMART_RENDER:
                return Orvane::Default::SmartRender(in_data, out_data, static_cast<PF_SmartRenderExtra*>(extra));
            // Every other command is accepted with no action.
            default: return PF_Err_NONE;
        }
    });
}
