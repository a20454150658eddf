// Small effects built in-process against the host interface, for tests of the driver and the host's render steps:
// the pre-render that checks the input out whole, and an effect that copies its input by the host's copy callback.
#pragma once

#include "sim/driver.h"

namespace InProcessEffects {

inline PF_Err preRender(PF_InData* in, PF_PreRenderExtra* extra) {
    PF_CheckoutResult result{};
    const PF_Err err = extra->cb->checkout_layer(in->effect_ref, 0, 0, &extra->input->output_request,
                                                 in->current_time, in->time_step, in->time_scale, &result);
    extra->output->result_rect = result.result_rect;
    extra->output->max_result_rect = result.max_result_rect;
    return err;
}

inline PF_Err checkoutWorlds(PF_InData* in, PF_SmartRenderExtra* extra, PF_EffectWorld** input,
                             PF_EffectWorld** output) {
    if (PF_Err err = extra->cb->checkout_layer_pixels(in->effect_ref, 0, input)) return err;
    return extra->cb->checkout_output(in->effect_ref, output);
}

// The input copied to the output by the host's copy callback, any depth, without polling the abort.
inline PF_Err copyInput(PF_Cmd cmd, PF_InData* in, PF_OutData* out, void* extra) {
    switch (cmd) {
        case PF_Cmd_PARAMS_SETUP: out->num_params = 1; return PF_Err_NONE;
        case PF_Cmd_SMART_PRE_RENDER: return preRender(in, static_cast<PF_PreRenderExtra*>(extra));
        case PF_Cmd_SMART_RENDER: {
            PF_EffectWorld *input = nullptr, *output = nullptr;
            if (PF_Err err = checkoutWorlds(in, static_cast<PF_SmartRenderExtra*>(extra), &input, &output)) return err;
            return in->utils->copy(in->effect_ref, input, output, nullptr, nullptr);
        }
        default: return PF_Err_NONE;
    }
}

inline Sim::EffectType effectType(const char* matchName, PF_EntryPointFunc entry) {
    Sim::EffectType type;
    type.matchName = matchName;
    type.entry = entry;
    type.outFlags = PF_OutFlag_DEEP_COLOR_AWARE;
    return type;
}

}  // namespace InProcessEffects
