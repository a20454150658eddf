/*
 * Sends one host command of a generator element effect to the descriptor's callbacks. Parameter
 * setup, user changes, interface updates and events go to the effect's own functions. Every other
 * command goes to the shared element handler with the generator flag words. The whole dispatch
 * runs inside Orvane::guardCommand, which the header says keeps it from throwing.
 */
#include "Sprite/GeneratorEffect.h"

#include "ElementCommands.h"
#include "orvane/plugin/entry.h"

namespace Common {

PF_Err runGeneratorCommand(const GeneratorEffectDescriptor& effect, PF_Cmd cmd, PF_InData* in_data,
                           PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Both blocks are dereferenced below (out_data in the guard and the flag updates), so a null
    // one is rejected before anything runs.
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    return Orvane::guardCommand(out_data, [&]() -> PF_Err {
        switch (cmd) {
            case PF_Cmd_PARAMS_SETUP: return effect.paramsSetup(in_data, out_data);
            case PF_Cmd_USER_CHANGED_PARAM:
                // The rerender is requested before the callback runs, so it stands even when the
                // callback returns an error.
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
            default:
                // This covers every command not listed above, render included.
                return runSharedElementCommand(effect.matchName, kGeneratorOutFlags, kGeneratorOutFlags2, cmd, in_data,
                                               out_data, params, output, extra);
        }
    });
}

}  // namespace Common
