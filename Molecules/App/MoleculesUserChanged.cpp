// The user-changed-parameter command of the Molecules effect: the text-layer choosers
// accept text layers only, the action popups do their work (ElementPopups.h) and the
// refresh popup goes back to its question. Every change renders again.
#include <cstdio>

#include "AEGP_SuiteHandler.h"
#include "App/ElementPopups.h"
#include "App/MoleculesCommands.h"
#include "aegp_layer_suite.h"
#include "aegp_pf_interface_suite.h"
#include "orvane/effect/effect_handle.h"
#include "orvane/stream/stream.h"

namespace Molecules {

namespace {

constexpr const char* kNotATextLayer = "Select a text layer.";
constexpr int kNoLayer = 0;

bool isTextLayerParam(int index) { return index >= kParamTextLayer1 && index < kParamTextLayer1 + kSlotCount; }

// A layer other than a text layer chosen in a text-layer parameter is taken back.
PF_Err checkTextLayer(int pluginId, PF_InData* in_data, PF_OutData* out_data, AEGP_SuiteHandler& suites,
                      AEGP_LayerH effectLayer, int index) {
    Orvane::EffectHandle effect(pluginId, in_data, suites);
    Orvane::Stream<int> chooser(pluginId, in_data, suites);
    const A_Time now{in_data->current_time, in_data->time_scale};
    int layerId = kNoLayer;
    PF_Err err = effect.init();
    if (!err) err = chooser.init(effect.get(), index);
    if (!err) err = chooser.getValue(now, AEGP_LTimeMode_LayerTime, false, &layerId);
    if (err || layerId == kNoLayer) return err;

    const AEGP_LayerSuite13* layers = suites.LayerSuite13();
    AEGP_CompH comp = nullptr;
    err = layers->AEGP_GetLayerParentComp(effectLayer, &comp);
    if (err || !comp) return err;
    AEGP_LayerH chosen = nullptr;
    err = layers->AEGP_GetLayerFromLayerID(comp, static_cast<AEGP_LayerIDVal>(layerId), &chosen);
    if (err || !chosen) return err;
    AEGP_ObjectType type = AEGP_ObjectType_NONE;
    err = layers->AEGP_GetLayerObjectType(chosen, &type);
    if (err || type == AEGP_ObjectType_TEXT) return err;

    err = chooser.setValue(now, AEGP_LTimeMode_LayerTime, kNoLayer);
    std::snprintf(out_data->return_msg, sizeof out_data->return_msg, "%s", kNotATextLayer);
    return err;
}

// The host stores the reset because the value is marked changed.
PF_Err resetRefresh(PF_ParamDef* params[]) {
    if (!params || !params[kParamRefreshCache]) return PF_Err_BAD_CALLBACK_PARAM;
    params[kParamRefreshCache]->u.pd.value = 1;
    params[kParamRefreshCache]->uu.change_flags = PF_ChangeFlag_CHANGED_VALUE;
    return PF_Err_NONE;
}

// The popups that change the project need the element keys and rendering definitions.
PF_Err runPopup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_UserChangedParamExtra* extra,
                AEGP_SuiteHandler& suites, int pluginId, AEGP_LayerH layer) {
    const HandleLock lockedGlobals(suites.HandleSuite2(), in_data->global_data);
    GlobalData* globals = lockedGlobals.as<GlobalData>();
    if (!globals) return PF_Err_INTERNAL_STRUCT_DAMAGED;
    switch (extra->param_index) {
        case kParamAddElements: return addElements(pluginId, *globals, in_data, params);
        case kParamChangeMoleculeId: return changeMoleculeId(pluginId, *globals, in_data, layer, params);
        default: return bakeMolecules(*globals, in_data, out_data, params, extra);
    }
}

PF_Err dispatch(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_UserChangedParamExtra* extra) {
    if (!extra) return PF_Err_BAD_CALLBACK_PARAM;
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    int pluginId = 0;
    if (const PF_Err err = globalPluginId(in_data, suites, pluginId)) return err;
    AEGP_LayerH layer = nullptr;
    if (const PF_Err err = suites.PFInterfaceSuite1()->AEGP_GetEffectLayer(in_data->effect_ref, &layer)) return err;

    const int index = extra->param_index;
    if (isTextLayerParam(index)) return checkTextLayer(pluginId, in_data, out_data, suites, layer, index);
    if (index == kParamRefreshCache) return resetRefresh(params);
    if (index == kParamAddElements || index == kParamChangeMoleculeId || index == kParamBake) {
        return runPopup(in_data, out_data, params, extra, suites, pluginId, layer);
    }
    return PF_Err_NONE;
}

}  // namespace

PF_Err userChangedParam(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                        PF_UserChangedParamExtra* extra) {
    // Set first, so that it holds whatever happens below.
    out_data->out_flags |= PF_OutFlag_FORCE_RERENDER;
    return dispatch(in_data, out_data, params, extra);
}

}  // namespace Molecules
