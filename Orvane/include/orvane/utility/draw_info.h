// Progress text in the host's Info panel.
#pragma once

#include <string>

#include "AEGP_SuiteHandler.h"
#include "pf_effect.h"

namespace Orvane {

// Each form takes either in_data or an AEGP_SuiteHandler the caller already holds; line3 adds a
// third line of text, and the PF_Err is returned to the caller.
PF_Err drawInfo(PF_InData* in_data, const std::string& line1, const std::string& line2);
PF_Err drawInfo(AEGP_SuiteHandler& suites, const std::string& line1, const std::string& line2);
PF_Err drawInfo(PF_InData* in_data, const std::string& line1, const std::string& line2, const std::string& line3);
PF_Err drawInfo(AEGP_SuiteHandler& suites, const std::string& line1, const std::string& line2,
                const std::string& line3);

}  // namespace Orvane
