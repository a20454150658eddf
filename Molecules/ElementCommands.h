// Command steps that every element effect answers alike: the guide registration, the
// "Refresh Cache" options button and dialog, and the pass-through smart pre-render.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "orvane/default/command.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

// Registers the custom interface for the composition and layer windows.
PF_Err registerGuideUi(PF_InData* in_data);

// Labels the options button "Refresh Cache". The Effect UI suite is released only when it
// was acquired, so the host's suite ledger stays balanced on every path.
PF_Err nameOptionsButton(PF_InData* in_data, PF_OutData* out_data);

// The plug-in identifier kept in the element's global handle.
PF_Err elementPluginId(PF_InData* in_data, AEGP_SuiteHandler& suites, int& pluginId);

// The options dialog: asks the Molecules effect on the layer to refresh its cache.
PF_Err refreshCacheDialog(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

// Asks for the input layer exactly as the host requested the output and reports its
// rectangles as the result.
PF_Err passThroughPreRender(PF_InData* in_data, PF_PreRenderExtra* extra);

// A sprite element effect (a generator or effector element with a guide): its own answers to
// parameter setup, the parameter-UI update and events; every other command is common.
struct SpriteElementEffect {
    const char* matchName;
    Orvane::Default::Version version;
    A_long outFlags;
    A_long outFlags2;
    PF_Err (*paramsSetup)(PF_InData*, PF_OutData*);
    PF_Err (*updateParamsUi)(PF_InData*, PF_OutData*, PF_ParamDef*[]);
    PF_Err (*event)(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, PF_EventExtra*);
};

// The command switch of such an effect; a thrown error code is returned.
PF_Err runSpriteElementCommand(const SpriteElementEffect& effect, PF_Cmd cmd, PF_InData* in_data,
                               PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output, void* extra);

}  // namespace Common
