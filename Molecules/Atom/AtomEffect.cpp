/*
 * Answers the host commands of every element effect from one descriptor. runAtomCommand dispatches
 * by command. The descriptor's kind (Shape, Repeater or Transform) picks the parameter layout,
 * whether guide UI and events apply, and which interface updates run. Setup adds "Molecule ID" at
 * index 1 first, then each kind's groups at indices taken from the descriptor. Later steps read
 * those same indices back, as the wipe block does at wipeBase + 1 and the repeater block at
 * repeaterBase.
 */
#include "Atom/AtomEffect.h"

#include "Atom/RepeaterParams.h"
#include "Atom/RepeaterUi.h"
#include "Common/ParamRows.h"
#include "ElementCommands.h"
#include "OrvaneCommonParams.h"
#include "orvane/default/command.h"
#include "orvane/plugin/entry.h"

namespace Common {

namespace {

constexpr Orvane::Default::Version kVersion{1, 0, 0, 3, 1};  // 1.0.0, release, build 1
constexpr const char* kYear = "2016";
constexpr int kMoleculeIdIndex = 1;

// Added after the Settings group start by addFillStrokeSettings.
constexpr ParamRow kFillStrokeSettingsRows[] = {
    percentSlider("Blend with Fill Color", 100, 0, 100, 0, 100, 1),
    percentSlider("Blend with Stroke Color", 0, 0, 100, 0, 100, 1),
    checkbox("Apply HLS to Fill Color", true),
    checkbox("Apply HLS to Stroke Color", true),
};

PF_Err addShapeParams(const AtomEffectDescriptor& effect, PF_InData* in_data) {
    // For wipeBase w, Wipe opens at w, its parameters fill w+1 to w+kWipeParamCount, and it closes
    // at w+1+kWipeParamCount. Settings opens at the next index.
    const int wipe = effect.wipeBase;
    const int wipeEnd = wipe + 1 + kWipeParamCount;
    const int settings = wipeEnd + 1;
    const int repeater = effect.repeaterBase;
    const int repeaterEnd = repeater + RepeaterGroup::kCount;
    // Each step runs only if every earlier one succeeded, so the first refusal is returned.
    PF_Err err = CommonParamsSetup(in_data, kMoleculeIdIndex);
    if (!err) err = effect.addOwnParams(in_data);
    if (!err) err = addParamRow(in_data, groupStart("Wipe"), wipe);
    if (!err) err = WipeParamsSetup(in_data, wipe + 1);
    if (!err) err = addParamRow(in_data, groupEnd(), wipeEnd);
    if (!err) err = addParamRow(in_data, groupStart("Settings"), settings);
    if (!err) err = effect.addSettingsRows(in_data, settings);
    if (!err) err = addParamRow(in_data, groupEnd(), settings);  // saved projects know this end by its start's id
    // The group opens one index before repeaterBase, so "Repeater Type" is its first parameter.
    // The shape parameters follow right after the group's end.
    if (!err) err = addParamRow(in_data, groupStart("Repeater"), repeater - 1);
    if (!err) err = RepeaterParamsSetup(in_data, repeater);
    if (!err) err = addParamRow(in_data, groupEnd(), repeaterEnd);
    if (!err) err = ShapeParamsSetup(in_data, repeaterEnd + 1);
    return err;
}

PF_Err addRepeaterAtomParams(const AtomEffectDescriptor& effect, PF_InData* in_data) {
    PF_Err err = CommonParamsSetup(in_data, kMoleculeIdIndex);
    if (!err) err = RepeaterParamsSetup(in_data, effect.repeaterBase);
    // The effector parameters follow the repeater block directly, with no group rows around
    // either.
    if (!err) err = EffectorParamsSetup(in_data, effect.repeaterBase + RepeaterGroup::kCount);
    return err;
}

PF_Err addTransformAtomParams(const AtomEffectDescriptor& effect, PF_InData* in_data) {
    PF_Err err = CommonParamsSetup(in_data, kMoleculeIdIndex);
    if (!err) err = effect.addOwnParams(in_data);
    if (!err) err = EffectorParamsSetup(in_data, effect.parameterCount - 1);
    return err;
}

PF_Err addParams(const AtomEffectDescriptor& effect, PF_InData* in_data) {
    switch (effect.kind) {
        case AtomEffectKind::Shape: return addShapeParams(effect, in_data);
        case AtomEffectKind::Repeater: return addRepeaterAtomParams(effect, in_data);
        case AtomEffectKind::Transform: return addTransformAtomParams(effect, in_data);
    }
    // Reached only for a kind value outside the three cases.
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
}

// A refused parameter ends the setup at once: no interface, no parameter count.
PF_Err paramsSetup(const AtomEffectDescriptor& effect, PF_InData* in_data, PF_OutData* out_data) {
    PF_Err err = addParams(effect, in_data);
    if (err) return err;
    // The Transform element has no guide interface.
    if (effect.kind != AtomEffectKind::Transform) err = registerGuideUi(in_data);
    if (!err) err = nameOptionsButton(in_data, out_data);
    // Reached whenever every parameter was added. The count is reported even when guide
    // registration or button naming failed, together with that error.
    out_data->num_params = effect.parameterCount;
    return err;
}

bool allParamsPresent(const AtomEffectDescriptor& effect, const PF_InData* in_data, PF_ParamDef* params[]) {
    // Fails when the host passes no array, fewer parameters than the effect declares, or any null
    // entry.
    if (!params || in_data->num_params < effect.parameterCount) return false;
    for (int index = 0; index < effect.parameterCount; ++index) {
        if (!params[index]) return false;
    }
    return true;
}

// The interface is refreshed whatever happens, so the host shows what did change.
PF_Err updateParamsUi(const AtomEffectDescriptor& effect, PF_InData* in_data, PF_OutData* out_data,
                      PF_ParamDef* params[]) {
    out_data->out_flags |= PF_OutFlag_REFRESH_UI;
    if (effect.kind == AtomEffectKind::Transform) return PF_Err_NONE;
    if (!allParamsPresent(effect, in_data, params)) return PF_Err_INVALID_INDEX;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    PF_Err err = elementPluginId(in_data, suites, pluginId);
    // greyOwnParams is optional; a descriptor without it skips the step.
    if (!err && effect.greyOwnParams) err = effect.greyOwnParams(in_data, suites, params);
    if (!err && effect.kind == AtomEffectKind::Shape) {
        // wipeBase + 1 is the first wipe parameter, as laid out in addShapeParams.
        err = WipeUpdateParams(pluginId, in_data, suites, params, effect.wipeBase + 1);
    }
    if (!err) {
        // The last argument is true only for the Repeater element.
        err = RepeaterUpdateParams(pluginId, in_data, suites, params, effect.repeaterBase,
                                   effect.kind == AtomEffectKind::Repeater);
    }
    return err;
}

PF_Err handleEvent(const AtomEffectDescriptor& effect, PF_InData* in_data, PF_OutData* out_data,
                   PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    if (effect.kind == AtomEffectKind::Transform) return PF_Err_NONE;
    auto* event = static_cast<PF_EventExtra*>(extra);
    PF_Err err = RepeaterHandleEvent(in_data, out_data, params, output, event, effect.repeaterBase);
    // The descriptor's own handler runs after the repeater's, and only when that one succeeded.
    if (!err && effect.handleOwnEvent) err = effect.handleOwnEvent(in_data, out_data, params, output, event);
    return err;
}

}  // namespace

PF_Err addFillStrokeSettings(PF_InData* in_data, int settingsBase) {
    // The rows start one index past the Settings group start.
    return addParamRows(in_data, kFillStrokeSettingsRows, settingsBase + 1);
}

PF_Err runAtomCommand(const AtomEffectDescriptor& effect, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                      PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
    // Checked before guardCommand, which is handed out_data.
    if (!in_data || !out_data) return PF_Err_BAD_CALLBACK_PARAM;
    return Orvane::guardCommand(out_data, [&]() -> PF_Err {
        switch (cmd) {
            case PF_Cmd_ABOUT:
                return Orvane::Default::About(effect.matchName, kYear, kVersion, in_data, out_data, params, output);
            case PF_Cmd_GLOBAL_SETUP:
                return Orvane::Default::GlobalSetup(kVersion, effect.outFlags, effect.outFlags2, in_data, out_data,
                                                    params, output);
            case PF_Cmd_GLOBAL_SETDOWN: return Orvane::Default::GlobalSetdown(in_data);
            case PF_Cmd_PARAMS_SETUP: return paramsSetup(effect, in_data, out_data);
            case PF_Cmd_DO_DIALOG: return refreshCacheDialog(in_data, out_data, params, output);
            // Any parameter change forces a new render.
            case PF_Cmd_USER_CHANGED_PARAM: out_data->out_flags |= PF_OutFlag_FORCE_RERENDER; return PF_Err_NONE;
            case PF_Cmd_UPDATE_PARAMS_UI: return updateParamsUi(effect, in_data, out_data, params);
            case PF_Cmd_EVENT: return handleEvent(effect, in_data, out_data, params, output, extra);
            case PF_Cmd_SMART_PRE_RENDER: return passThroughPreRender(in_data, static_cast<PF_PreRenderExtra*>(extra));
            case PF_Cmd_SMART_RENDER:
                return Orvane::Default::SmartRender(in_data, out_data, static_cast<PF_SmartRenderExtra*>(extra));
            // Every other command succeeds doing nothing.
            default: return PF_Err_NONE;
        }
    });
}

}  // namespace Common
