// The Locus's path bake: the movement along a mask path, all masks of the layer or a text
// layer's outlines becomes one "Position" keyframe per frame, inside one undo group, and
// "Position Type" goes back to Normal.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "pf_effect.h"

namespace SpriteLocus {

// The bake that "Position Type" (and "All Paths") choose; nothing for Normal. A missing
// source, a time step that is not positive or a time scale of 0 bake nothing and open no undo
// group; so does a mask without a segment at every frame, and a frame where it has none gets
// no key. After an error or an abort the keyframes already added stay and "Position Type" is
// left as it was.
PF_Err bakePosition(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]);

}  // namespace SpriteLocus
