// The Molecules effect: the one effect of the suite that renders.
#pragma once

#include "orvane/plugin/entry.h"
#include "pf_effect.h"

ORVANE_EXPORT PF_Err EntryPointFuncMolecules(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                                             PF_ParamDef* params[], PF_LayerDef* output, void* extra);
