// The command switch shared by the test effects: the framework's default commands,
// with each effect's own parameter setup and smart render.
#pragma once

#include "pf_extras.h"
#include "test_effect_list.h"

namespace TestEffects {

struct TestEffect {
    EffectInfo info;
    PF_Err (*paramsSetup)(PF_InData*, PF_OutData*);
    PF_Err (*smartRender)(PF_InData*, PF_OutData*, PF_SmartRenderExtra*);
};

// Runs one command inside the framework's exception barrier.
PF_Err runCommand(const TestEffect& effect, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                  PF_ParamDef* params[], PF_LayerDef* output, void* extra) noexcept;

}  // namespace TestEffects
