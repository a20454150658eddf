// Command steps that every element effect answers alike: the guide registration, the
// "Refresh Cache" options button and dialog, and the pass-through smart pre-render.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "orvane/default/command.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

// Registers the custom interface for the composition and layer windows, or the windows given.
PF_Err registerGuideUi(PF_InData* in_data, A_long events = PF_CustomEFlag_COMP | PF_CustomEFlag_LAYER);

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

// The commands every element effect answers alike: about, global setup and setdown (with the
// effect's flag words), the options dialog, a changed parameter (forces a render), the
// pass-through smart pre-render and render. Any other command is answered with no error.
// Callers run it inside their own command guard, for what they do not answer themselves.
PF_Err runSharedElementCommand(const char* matchName, A_long outFlags, A_long outFlags2, PF_Cmd cmd,
                               PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                               void* extra);

// A molecule element effect (Molecule Transform, the Exploder): what it answers in its own way;
// the other commands go as for every element.
struct ElementEffectDescriptor {
    const char* matchName;
    A_long outFlags;
    A_long outFlags2;
    PF_Err (*paramsSetup)(PF_InData* in_data, PF_OutData* out_data);
    PF_Err (*updateParamsUi)(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]);
    // Draws the guide; null: the effect has none.
    PF_Err (*handleEvent)(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                          PF_EventExtra* extra);
};

// One command of a molecule element effect; never throws.
PF_Err runElementCommand(const ElementEffectDescriptor& effect, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                         PF_ParamDef* params[], PF_LayerDef* output, void* extra);

}  // namespace Common
