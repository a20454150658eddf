/*
 * Answers the host commands that all element effects share, and routes the few that one effect
 * answers in its own way. runElementCommand checks the two data pointers, then runs inside
 * Orvane::guardCommand: parameter setup, interface update and events go to the descriptor's
 * function pointers, and every other command goes to runSharedElementCommand. That shared switch
 * relies on the helpers above it. The options dialog reads the plug-in id from the locked global
 * handle before asking for a cache refresh. Smart pre-render checks out the input layer and merges
 * its rectangles into the output's.
 */
#include "ElementCommands.h"

#include "AEFX_SuiteHelper.h"
#include "OrvaneCommonParams.h"
#include "Smart_Utils.h"
#include "orvane/default/command.h"
#include "orvane/plugin/entry.h"

namespace Common {

namespace {

// Text that nameOptionsButton gives the host for the effect's options button; the same button
// opens refreshCacheDialog.
constexpr const char* kOptionsButtonName = "Refresh Cache";
constexpr Orvane::Default::Version kVersion{1, 0, 0, 3, 1};  // 1.0.0, release, build 1
// Passed with the match name and version to the shared About answer.
constexpr const char* kYear = "2016";
// Parameter index 0 is the effect's own input layer in the host's parameter list.
constexpr PF_ParamIndex kInputLayer = 0;
// Identifier that this pre-render's checkout is registered under.
constexpr A_long kInputCheckoutId = 0;

}  // namespace

// A host that supplies no register_ui callback gets an error rather than a call through null; the
// info block is value-initialised, so every field other than events is zero.
PF_Err registerGuideUi(PF_InData* in_data, A_long events) {
    if (!in_data->inter.register_ui) return PF_Err_BAD_CALLBACK_PARAM;
    PF_CustomUIInfo ui{};
    ui.events = events;
    return in_data->inter.register_ui(in_data->effect_ref, &ui);
}

// If acquiring the suite fails, the function returns at once and never releases it. Otherwise the
// release always runs, and its error is reported only when setting the name succeeded.
PF_Err nameOptionsButton(PF_InData* in_data, PF_OutData* out_data) {
    const PF_EffectUISuite1* effectUi = nullptr;
    PF_Err err = AEFX_AcquireSuite(in_data, out_data, kPFEffectUISuite, kPFEffectUISuiteVersion1,
                                   "Couldn't load suite.", &effectUi);
    if (err) return err;
    err = effectUi->PF_SetOptionsButtonName(in_data->effect_ref, kOptionsButtonName);
    const PF_Err released =
        AEFX_ReleaseSuite(in_data, out_data, kPFEffectUISuite, kPFEffectUISuiteVersion1, "Couldn't release suite.");
    return err ? err : released;
}

// pluginId is written only on success and is left as the caller set it on any error. When the lock
// yields null, the function returns without unlocking, because nothing was locked.
PF_Err elementPluginId(PF_InData* in_data, AEGP_SuiteHandler& suites, int& pluginId) {
    if (!in_data->global_data) return PF_Err_BAD_CALLBACK_PARAM;
    const PF_HandleSuite2* handles = suites.HandleSuite2();
    const auto* global =
        static_cast<const Orvane::Default::GlobalData*>(handles->host_lock_handle(in_data->global_data));
    if (!global) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    pluginId = global->pluginId;
    handles->host_unlock_handle(in_data->global_data);
    return PF_Err_NONE;
}

PF_Err refreshCacheDialog(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
    int pluginId = 0;
    {
        AEGP_SuiteHandler suites(in_data->pica_basicP);
        if (const PF_Err err = elementPluginId(in_data, suites, pluginId)) return err;
    }
    return RefreshCache(pluginId, in_data, out_data, params, output);
}

PF_Err passThroughPreRender(PF_InData* in_data, PF_PreRenderExtra* extra) {
    // Each pointer is dereferenced below, so one null pointer fails the command before the
    // checkout.
    if (!extra || !extra->input || !extra->output || !extra->cb) return PF_Err_BAD_CALLBACK_PARAM;
    PF_CheckoutResult checkout{};
    const PF_Err err = extra->cb->checkout_layer(in_data->effect_ref, kInputLayer, kInputCheckoutId,
                                                 &extra->input->output_request, in_data->current_time,
                                                 in_data->time_step, in_data->time_scale, &checkout);
    // On a checkout error the output rectangles stay as the host gave them. On success they are
    // widened by union to cover the input's result and maximum rectangles.
    if (!err) {
        UnionLRect(&checkout.result_rect, &extra->output->result_rect);
        UnionLRect(&checkout.max_result_rect, &extra->output->max_result_rect);
    }
    return err;
}

PF_Err runSharedElementCommand(const char* matchName, A_long outFlags, A_long outFlags2, PF_Cmd cmd,
                               PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                               void* extra) {
    switch (cmd) {
        case PF_Cmd_ABOUT: return Orvane::Default::About(matchName, kYear, kVersion, in_data, out_data, params, output);
        case PF_Cmd_GLOBAL_SETUP:
            return Orvane::Default::GlobalSetup(kVersion, outFlags, outFlags2, in_data, out_data, params, output);
        case PF_Cmd_GLOBAL_SETDOWN: return Orvane::Default::GlobalSetdown(in_data);
        case PF_Cmd_DO_DIALOG: return refreshCacheDialog(in_data, out_data, params, output);
        // The flag is OR-ed into out_flags, so flags already set by the host or earlier code are
        // kept.
        case PF_Cmd_USER_CHANGED_PARAM: out_data->out_flags |= PF_OutFlag_FORCE_RERENDER; return PF_Err_NONE;
        case PF_Cmd_SMART_PRE_RENDER: return passThroughPreRender(in_data, static_cast<PF_PreRenderExtra*>(extra));
        case PF_Cmd_SMART_RENDER:
            return Orvane::Default::SmartRender(in_data, out_data, static_cast<PF_SmartRenderExtra*>(extra));
        // Commands not listed here are answered with no error, so the host carries on.
        default: return PF_Err_NONE;
    }
}

PF_Err runElementCommand(const ElementEffectDescriptor& effect, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                         PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Checked before the guard, which itself receives out_data.
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    return Orvane::guardCommand(out_data, [&]() -> PF_Err {
        switch (cmd) {
            case PF_Cmd_PARAMS_SETUP: return effect.paramsSetup(in_data, out_data);
            case PF_Cmd_UPDATE_PARAMS_UI: return effect.updateParamsUi(in_data, out_data, params);
            case PF_Cmd_EVENT:
                // A descriptor with no event function answers events with no error.
                return effect.handleEvent
                           ? effect.handleEvent(in_data, out_data, params, output, static_cast<PF_EventExtra*>(extra))
                           : PF_Err_NONE;
            default:
                return runSharedElementCommand(effect.matchName, effect.outFlags, effect.outFlags2, cmd, in_data,
                                               out_data, params, output, extra);
        }
    });
}

}  // namespace Common
