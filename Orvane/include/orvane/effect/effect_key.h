// Installed effect keys from match names: elements are recognised by key, never by
// name. Key 0 stands for "not installed"; no installed effect has it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "pf_effect.h"

namespace Orvane {

// The key of the installed effect whose match name equals matchName exactly.
PF_Err getEffectKey(PF_InData* in_data, AEGP_SuiteHandler& suites, const char* matchName, int& key);

// One entry per wanted name (duplicates share it), in one walk of the installed
// effects; names not installed, the empty name included, map to 0.
PF_Err getEffectKeys(PF_InData* in_data, AEGP_SuiteHandler& suites, const std::vector<std::string>& matchNames,
                     std::map<std::string, int>& keys);

}  // namespace Orvane
