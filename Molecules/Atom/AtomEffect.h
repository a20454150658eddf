// The command handling every atom effect shares. Each entry point describes its
// effect with an AtomEffectDescriptor and hands every command to runAtomCommand.
//
// A shape atom's parameter list, with w its "Wipe" topic, s = w + 14 its "Settings"
// topic and r its Repeater base: 1 "Molecule ID", 2 .. w - 1 its own parameters, the
// wipe topic w .. w + 13, the settings topic from s (its end carries the id s), the
// "Repeater" topic r - 1 .. r + 112, then "On" and "New Group". The Repeater atom has
// "Molecule ID", the Repeater group at 2 and "Target"; the Transform atom "Molecule
// ID", its own parameters and "Target".
#pragma once

#include "AEGP_SuiteHandler.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

enum class AtomEffectKind { Shape, Repeater, Transform };

// Kept out of the effect menu (the Molecules effect applies the atoms), an options
// button, a guide in the composition and layer windows, deep and float colour, smart
// render. The Transform atom draws no guide.
inline constexpr A_long kAtomOutFlags = PF_OutFlag_I_DO_DIALOG | PF_OutFlag_CUSTOM_UI | PF_OutFlag_I_AM_OBSOLETE |
                                        PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
inline constexpr A_long kTransformAtomOutFlags = kAtomOutFlags & ~PF_OutFlag_CUSTOM_UI;
inline constexpr A_long kAtomOutFlags2 =
    PF_OutFlag2_REVEALS_ZERO_ALPHA | PF_OutFlag2_SUPPORTS_SMART_RENDER | PF_OutFlag2_FLOAT_COLOR_AWARE;
static_assert(kAtomOutFlags == 0x06208020 && kTransformAtomOutFlags == 0x06200020 && kAtomOutFlags2 == 0x1480,
              "the registry records state these words");

struct AtomEffectDescriptor {
    const char* matchName;
    AtomEffectKind kind;
    A_long outFlags;
    A_long outFlags2;
    int parameterCount;  // the input layer included
    int wipeBase;        // w (shape atoms)
    int repeaterBase;    // r (shape atoms and the Repeater atom)
    // Adds the parameters that follow "Molecule ID" (shape and Transform atoms).
    PF_Err (*addOwnParams)(PF_InData* in_data);
    // Adds the rows inside the "Settings" topic starting at s (shape atoms).
    PF_Err (*addSettingsRows)(PF_InData* in_data, int settingsBase);
    // Greys the effect's own parameters by their current values; null: none.
    PF_Err (*greyOwnParams)(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]);
    // Runs after the repeater guide when that succeeded; null: none.
    PF_Err (*handleOwnEvent)(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                             PF_EventExtra* extra);
};

// A shape atom effect with the shared flags.
constexpr AtomEffectDescriptor shapeAtomEffect(
    const char* matchName, int parameterCount, int wipeBase, int repeaterBase, PF_Err (*addOwnParams)(PF_InData*),
    PF_Err (*addSettingsRows)(PF_InData*, int),
    PF_Err (*greyOwnParams)(PF_InData*, AEGP_SuiteHandler&, PF_ParamDef*[]),
    PF_Err (*handleOwnEvent)(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*, PF_EventExtra*) = nullptr) {
    return {matchName, AtomEffectKind::Shape, kAtomOutFlags, kAtomOutFlags2, parameterCount, wipeBase, repeaterBase,
            addOwnParams, addSettingsRows, greyOwnParams, handleOwnEvent};
}

// The "Settings" rows of the shape atoms: the blends with the fill and stroke colours and
// whether the HLS shift applies to each.
PF_Err addFillStrokeSettings(PF_InData* in_data, int settingsBase);

// One command of an atom effect; never throws.
PF_Err runAtomCommand(const AtomEffectDescriptor& effect, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                      PF_ParamDef* params[], PF_LayerDef* output, void* extra);

}  // namespace Common
