// The layer and composition behind the handles the Layer, Comp, Mask and Camera suites pass: the
// handles are their addresses.
#pragma once

#include "host_api.h"
#include "sim/project.h"

namespace Sim {

inline Layer* layerOf(AEGP_LayerH h) { return reinterpret_cast<Layer*>(h); }
inline Composition* compOf(AEGP_CompH h) { return reinterpret_cast<Composition*>(h); }

}  // namespace Sim
