// Masks of the calling effect's layer.
#pragma once

#include "AEGP_SuiteHandler.h"
#include "pf_effect.h"

namespace Orvane {

// The index of the calling effect's layer mask whose path identifier is pathId, -1
// when there is none (always for pathId 0, which makes no host call). The last host
// result.
PF_Err getMaskIndex(PF_InData* in_data, AEGP_SuiteHandler& suites, unsigned pathId, int* maskIndex);

}  // namespace Orvane
