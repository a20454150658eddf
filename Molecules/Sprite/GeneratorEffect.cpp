#include "Sprite/GeneratorEffect.h"

#include "ElementCommands.h"
#include "orvane/default/command.h"
#include "orvane/plugin/entry.h"

namespace Common {

namespace {

constexpr Orvane::Default::Version kVersion{1, 0, 0, 3, 1};  // 1.0.0, release, build 1
constexpr const char* kYear = "2016";

}  // namespace

PF_Err runGeneratorCommand(const GeneratorEffectDescriptor& effect, PF_Cmd cmd, PF_InData* in_data,
                           PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    return Orvane::guardCommand([&]() -> PF_Err {
        switch (cmd) {
            case PF_Cmd_ABOUT:
                return Orvane::Default::About(effect.matchName, kYear, kVersion, in_data, out_data, params, output);
            case PF_Cmd_GLOBAL_SETUP:
                return Orvane::Default::GlobalSetup(kVersion, kGeneratorOutFlags, kGeneratorOutFlags2, in_data,
                                                    out_data, params, output);
            case PF_Cmd_GLOBAL_SETDOWN: return Orvane::Default::GlobalSetdown(in_data);
            case PF_Cmd_PARAMS_SETUP: return effect.paramsSetup(in_data, out_data);
            case PF_Cmd_DO_DIALOG: return refreshCacheDialog(in_data, out_data, params, output);
            case PF_Cmd_USER_CHANGED_PARAM:
                out_data->out_flags |= PF_OutFlag_FORCE_RERENDER;
                return effect.userChangedParam
                           ? effect.userChangedParam(in_data, params, static_cast<PF_UserChangedParamExtra*>(extra))
                           : PF_Err_NONE;
            case PF_Cmd_UPDATE_PARAMS_UI:
                // The interface is refreshed whatever happens, so the host shows what did change.
                out_data->out_flags |= PF_OutFlag_REFRESH_UI;
                return effect.updateParamsUi(in_data, params);
            case PF_Cmd_EVENT:
                return effect.handleEvent(in_data, out_data, params, output, static_cast<PF_EventExtra*>(extra));
            case PF_Cmd_SMART_PRE_RENDER:
                return passThroughPreRender(in_data, static_cast<PF_PreRenderExtra*>(extra));
            case PF_Cmd_SMART_RENDER:
                return Orvane::Default::SmartRender(in_data, out_data, static_cast<PF_SmartRenderExtra*>(extra));
            default: return PF_Err_NONE;
        }
    });
}

}  // namespace Common
