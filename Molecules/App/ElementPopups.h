// The action popups of the Molecules effect that change the project: "Add Elements?",
// "Change Molecule ID?" and the bake popup. Each does its work once inside an undo group
// named after the effect's match name. After a host error the later host calls are
// skipped, loops still run out, every undo group that was opened is closed, and the
// first error is returned.
#pragma once

#include "App/MoleculesCommands.h"

namespace Molecules {

// The undo groups' names.
inline constexpr const char* kUndoAdd = "OrvaneMolecules: Add";
inline constexpr const char* kUndoChangeMoleculeId = "OrvaneMolecules: Change Molecule ID";
inline constexpr const char* kUndoBake = "OrvaneMolecules: Bake Molecules";

// Applies "Add Elements?" item n - 1 elements of the "Atom Type" kind above the effect.
PF_Err addElements(int pluginId, const GlobalData& globals, PF_InData* in_data, PF_ParamDef* params[]);
// Writes "Change Molecule ID?" item c - 1 into the elements on the effect's own layer.
PF_Err changeMoleculeId(int pluginId, const GlobalData& globals, PF_InData* in_data, AEGP_LayerH layer,
                        PF_ParamDef* params[]);
// Hands the current rendering values to a command-mode application object, which bakes.
PF_Err bakeMolecules(GlobalData& globals, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                     PF_UserChangedParamExtra* extra);

}  // namespace Molecules
