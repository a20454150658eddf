// The user-interface companions of the Molecule Repeater group: which of its parameters the
// chosen layout, the modes and the presence of a child generator make relevant, and the Curve
// layout's guide in the composition and layer windows.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

// Shows the parameters of the current "Repeater Type" and hides the others (hidden flags of
// the calling effect's streams), greys the choices that a checkbox or mode overrides, shows
// the Y and Z topics by the layout's axis count, and the delays (with a child) or the
// orientation inputs (without one). Values come from params, the command's parameter array.
// The first host error ends the work and is returned; a group that does not lie within the
// command's parameters gives PF_Err_INVALID_INDEX.
PF_Err SpriteRepeaterUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                                  int base, bool hasChild);

// Draw events of the composition and layer windows: the Curve layout's Bezier through
// "Repeater Point 1" to "Repeater Point 4" with its two control lines; every such event is
// marked handled, drawn or not. The output layer is not used.
PF_Err SpriteRepeaterHandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                                 PF_EventExtra* extra, int base);

}  // namespace Common
