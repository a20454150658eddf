// The command handling the generator element effects (Molecule Repeater, Point, Locus)
// share. Each entry point describes its effect and hands every command to
// runGeneratorCommand; the render copies the input to the output.
#pragma once

#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

// Kept out of the effect menu (the Molecules effect applies them), an options button, a guide
// in the composition and layer windows, deep and float colour, smart render.
inline constexpr A_long kGeneratorOutFlags = PF_OutFlag_I_DO_DIALOG | PF_OutFlag_CUSTOM_UI | PF_OutFlag_I_AM_OBSOLETE |
                                             PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
inline constexpr A_long kGeneratorOutFlags2 =
    PF_OutFlag2_REVEALS_ZERO_ALPHA | PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;
static_assert(kGeneratorOutFlags == 0x06208020 && kGeneratorOutFlags2 == 0x1480,
              "the registry records state these words");

struct GeneratorEffectDescriptor {
    const char* matchName;
    PF_Err (*paramsSetup)(PF_InData* in_data, PF_OutData* out_data);
    // Runs after PF_OutFlag_REFRESH_UI is set.
    PF_Err (*updateParamsUi)(PF_InData* in_data, PF_ParamDef* params[]);
    // Runs after PF_OutFlag_FORCE_RERENDER is set; null: nothing more.
    PF_Err (*userChangedParam)(PF_InData* in_data, PF_ParamDef* params[], const PF_UserChangedParamExtra* extra);
    PF_Err (*handleEvent)(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                          PF_EventExtra* extra);
};

// One command of a generator element effect; never throws.
PF_Err runGeneratorCommand(const GeneratorEffectDescriptor& effect, PF_Cmd cmd, PF_InData* in_data,
                           PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output, void* extra);

}  // namespace Common
