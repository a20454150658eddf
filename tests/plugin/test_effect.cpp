/*
 * Routes each host command for a test effect. About, global setup, global setdown and smart
 * pre-render go to the framework's default handlers. Parameter setup and smart render go to the
 * effect's own functions, and any other command returns PF_Err_NONE. The whole switch runs inside
 * Orvane::guardCommand.
 */
#include "test_effect.h"

#include "orvane/default/command.h"
#include "orvane/plugin/entry.h"

namespace TestEffects {

namespace {

// About and GlobalSetup share this one version, so both report the same numbers.
constexpr Orvane::Default::Version kVersion{1, 0, 0, 3, 1};

}  // namespace

PF_Err runCommand(const TestEffect& effect, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                  PF_ParamDef* params[], PF_LayerDef* output, void* extra) noexcept {
    return Orvane::guardCommand([&]() -> PF_Err {
        switch (cmd) {
            case PF_Cmd_ABOUT:
                return Orvane::Default::About(effect.info.matchName, "2024", kVersion, in_data, out_data, params,
                                              output);
            case PF_Cmd_GLOBAL_SETUP:
                return Orvane::Default::GlobalSetup(kVersion, effect.info.outFlags, effect.info.outFlags2, in_data,
                                                    out_data, params, output);
            case PF_Cmd_GLOBAL_SETDOWN:
                return Orvane::Default::GlobalSetdown(in_data);
            case PF_Cmd_PARAMS_SETUP:
                return effect.paramsSetup(in_data, out_data);
            case PF_Cmd_SMART_PRE_RENDER:
                // extra is cast according to the command: pre-render and render each receive their
                // own kind of extra record.
                return Orvane::Default::PreRender(in_data, out_data, static_cast<PF_PreRenderExtra*>(extra));
            case PF_Cmd_SMART_RENDER:
                return effect.smartRender(in_data, out_data, static_cast<PF_SmartRenderExtra*>(extra));
            default:
                return PF_Err_NONE;
        }
    });
}

}  // namespace TestEffects
