// The effect side of the molecule slots: adding the ten slot groups and keeping them tidy in
// the Effect Controls (only the slots in use shown, only the inputs the modes read).
#pragma once

#include "AEGP_SuiteHandler.h"
#include "Sprite/MoleculeSlotLayout.h"
#include "pf_effect.h"

namespace Common {

// Adds the ten slots with identifiers equal to positions, slot n defaulting to molecule n.
// Stops at the first refused parameter and returns its code.
PF_Err addMoleculeSlotParams(PF_InData* in_data, const MoleculeSlotLayout& layout);

// What the update shows of each slot's timing inputs.
enum class MoleculeSlotTiming {
    kStatic,  // stretch and time offset shown, in point, duration, life and details hidden
    kLife,    // the reverse
    kLifeOnly,  // slots without static timing: only the details' greying changes
};

// Shows the first count slot groups and hides the others (their children untouched); in the
// shown ones, the times or the probability by moleculeMode, the timing inputs, and the
// details' greying by each slot's loop type. Values come from params. After the first error
// nothing more is changed and the error is returned.
PF_Err updateMoleculeSlotsUi(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                             const MoleculeSlotLayout& layout, int count, int moleculeMode,
                             MoleculeSlotTiming timing);

}  // namespace Common
