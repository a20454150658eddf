// The interface of the source-shape blocks that the Exploder and the Emitter carry: the same
// type popup, frame, transform, shape inputs and colour transition at the same offsets (0 to
// 66), so the same visibility rules and the same guide serve both.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "orvane/matrix.h"
#include "orvane/vector.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

// The items of a block's "Color Transition Mode".
enum class ColorTransitionItems {
    kNormalPerRandom,  // 1 Normal, 2 Per, 3 Random
    kPerRandom,        // 1 Per, 2 Random
};

// Shows, hides and greys the block of count parameters at base by its type, "Use Number",
// "Freeze Frame", the layer map switches, the auto orient switch and the colour transition
// mode. Stops at the first failing operation and returns its code.
PF_Err updateShapeBlockUi(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                          int base, int count, ColorTransitionItems items);

// The guide of the block for a draw event in the composition or layer window: a dot at the
// image of position, the source shape turned by the block's axes, orientation and transform,
// and the transform's axes. guide is the index of the guide style group.
PF_Err handleShapeBlockEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                             PF_EventExtra* extra, int base, int guide, const Orvane::Matrix4<double>& orientation,
                             Orvane::Vector3<double> position);

}  // namespace Common
