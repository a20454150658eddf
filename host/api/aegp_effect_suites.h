// "AEGP PF Interface Suite" (the AEGP side of the effect that runs a command) and
// "AEGP Effect Suite" (effect instances on layers).
#pragma once

#include "aegp_suites.h"

struct AEGP_PFInterfaceSuite1 {
    // A new reference to the effect behind a command's effect reference; dispose it
    // with AEGP_DisposeEffect.
    A_Err (*AEGP_GetNewEffectForEffect)(AEGP_PluginID plugin_id, PF_ProgPtr effect_ref, AEGP_EffectRefH* effectPH);
};

struct AEGP_EffectSuite2 {
    A_Err (*AEGP_DisposeEffect)(AEGP_EffectRefH effectH);
};
