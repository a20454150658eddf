// The entry point of the Molecules effect: one switch over the host's commands.
#include "App/MoleculesEffect.h"

#include "AEGP_SuiteHandler.h"
#include "App/MoleculesCommands.h"
#include "orvane/custom_data/text_data_utf16.h"
#include "orvane/default/command.h"
#include "orvane/parameter/checkout.h"

namespace Molecules {

namespace {

// Returned by getPluginName, which also supplies the title passed to the About handler.
constexpr const char* kMatchName = "OrvaneMolecules";
constexpr const char* kYear = "2024";
// The same version feeds the About handler and, packed, out_data->my_version at global setup, so
// both report one value.
constexpr Orvane::Default::Version kVersion{1, 0, 0, 3, 1};

// The static flags given at global setup; queryDynamicFlags later sets or clears the shutter-angle
// bit for each instance.
constexpr A_long kOutFlags = PF_OutFlag_NON_PARAM_VARY | PF_OutFlag_CUSTOM_UI | PF_OutFlag_I_USE_SHUTTER_ANGLE |
                             PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
// The 3D camera and 3D light bits start set here and are narrowed by queryDynamicFlags to the
// depth modes; SUPPORTS_QUERY_DYNAMIC_FLAGS is what makes the host send that command.
constexpr A_long kOutFlags2 = PF_OutFlag2_SUPPORTS_QUERY_DYNAMIC_FLAGS | PF_OutFlag2_I_USE_3D_CAMERA |
                              PF_OutFlag2_I_USE_3D_LIGHTS | PF_OutFlag2_REVEALS_ZERO_ALPHA |
                              PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;
// Pins both masks, so editing either flag list fails to compile until this check is updated with
// it.
static_assert(kOutFlags == 0x06088002 && kOutFlags2 == 0x1487, "as the registry record states");

// Sets or clears one bit and keeps the rest, e.g. flags 0b0110 with flag 0b0010 and on false gives
// 0b0100.
void setFlag(A_long& flags, A_long flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }

// The global data is checked here because updateParamsUI checks only the parameter array and its
// count.
PF_Err updateParamsUICommand(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]) {
    if (!in_data->global_data) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    return updateParamsUI(in_data, out_data, params);
}

// The version and flags go into out_data before createGlobalData runs, so they are written even
// when that call fails and its error is returned.
PF_Err globalSetup(PF_InData* in_data, PF_OutData* out_data) {
    out_data->my_version = Orvane::Default::packVersion(kVersion);
    out_data->out_flags = kOutFlags;
    out_data->out_flags2 = kOutFlags2;
    return createGlobalData(in_data, out_data);
}

// Any checkout error returns before a flag changes. Example: Sprite Z with shading off keeps the
// 3D camera and drops lights, Preview or Sprite drops both, and Motion Blur Off drops
// shutter-angle use.
PF_Err queryDynamicFlags(PF_InData* in_data, PF_OutData* out_data) {
    if (!in_data->global_data) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    int mode = 0;
    int motionBlur = 0;
    bool shading = false;
    PF_Err err = Orvane::checkoutPopupParam(in_data, kParamMode, mode);
    if (!err) err = Orvane::checkoutCheckboxParam(in_data, kParamEnableShading, shading);
    if (!err) err = Orvane::checkoutPopupParam(in_data, kParamMotionBlur, motionBlur);
    if (err) return err;
    const bool depthMode = mode == kModeSpriteZ || mode == kModeTextureZ;
    setFlag(out_data->out_flags2, PF_OutFlag2_I_USE_3D_CAMERA, depthMode);
    setFlag(out_data->out_flags2, PF_OutFlag2_I_USE_3D_LIGHTS, depthMode && shading);
    setFlag(out_data->out_flags, PF_OutFlag_I_USE_SHUTTER_ANGLE, motionBlur != kMotionBlurOff);
    return PF_Err_NONE;
}

// The text-data handler needs the plug-in id from the global data; without that id the error is
// returned and the event goes unhandled.
PF_Err customUIEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                     PF_EventExtra* extra) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    if (const PF_Err err = globalPluginId(in_data, suites, pluginId)) return err;
    return Orvane::TextDataUTF16::HandleEvent(pluginId, in_data, out_data, params, output, extra, kParamPrefix);
}

}  // namespace

const char* getPluginName() { return kMatchName; }

}  // namespace Molecules

// Missing in or out records are rejected before any command runs. Every command then runs inside
// guardCommand, and commands not listed return no error and do nothing.
PF_Err EntryPointFuncMolecules(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                               PF_LayerDef* output, void* extra) {
    using namespace Molecules;
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    return Orvane::guardCommand(out_data, [&]() -> PF_Err {
        switch (cmd) {
            case PF_Cmd_ABOUT:
                return Orvane::Default::About(getPluginName(), kYear, kVersion, in_data, out_data, params, output);
            case PF_Cmd_GLOBAL_SETUP: return globalSetup(in_data, out_data);
            case PF_Cmd_GLOBAL_SETDOWN: return Orvane::Default::GlobalSetdown(in_data);
            case PF_Cmd_PARAMS_SETUP: return paramsSetup(in_data, out_data);
            case PF_Cmd_USER_CHANGED_PARAM:
                return userChangedParam(in_data, out_data, params, static_cast<PF_UserChangedParamExtra*>(extra));
            case PF_Cmd_UPDATE_PARAMS_UI: return updateParamsUICommand(in_data, out_data, params);
            case PF_Cmd_EVENT:
                return customUIEvent(in_data, out_data, params, output, static_cast<PF_EventExtra*>(extra));
            case PF_Cmd_QUERY_DYNAMIC_FLAGS: return queryDynamicFlags(in_data, out_data);
            case PF_Cmd_ARBITRARY_CALLBACK:
                // The arbitrary-data callbacks serve the Prefix text parameter, which is
                // identified by kParamPrefix.
                return Orvane::TextDataUTF16::HandleData(in_data, out_data, params, output,
                                                         static_cast<PF_ArbParamsExtra*>(extra), kParamPrefix);
            case PF_Cmd_SMART_PRE_RENDER:
                return smartPreRender(in_data, out_data, static_cast<PF_PreRenderExtra*>(extra));
            case PF_Cmd_SMART_RENDER: return smartRender(in_data, out_data, static_cast<PF_SmartRenderExtra*>(extra));
            default: return PF_Err_NONE;
        }
    });
}
