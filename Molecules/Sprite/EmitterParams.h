// The emitter block's side in the effect: adding its 88 parameters, keeping them tidy in the
// Effect Controls and drawing the emitter's guide. Offsets are in Sprite/EmitterBlock.h.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "orvane/matrix.h"
#include "orvane/vector.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

// Appends the block's 88 parameters, the first at base. Stops at the first refused parameter
// and returns its code.
PF_Err EmitterParamsSetup(PF_InData* in_data, int base);

// Shows, hides and greys the block by "Emitter Type", "Use Number", "Freeze Frame", the layer
// map switches, "Emitter Auto Orient" and "Color Transition Mode". The flag is not read. Stops
// at the first failing operation and returns its code.
PF_Err EmitterUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                           int base, bool flag);

// The guide in the composition and layer windows: a dot at the image of position (the
// emitter's "Position" and "Position Z"), the source shape turned by the block's axes, by
// orientation (the emitter's auto orientation) and by the block's transform, and the
// transform's axes. guide is the index of the guide style group.
PF_Err EmitterHandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                          PF_LayerDef* output, PF_EventExtra* extra, int base, int guide,
                          const Orvane::Matrix4<double>& orientation, Orvane::Vector3<double> position);

}  // namespace Common
