/*
 * Shows two or three lines in the host's info panel through the advanced app suite. The PF_InData
 * overloads build a suite handler from the host's basic suite on each call and forward to the
 * suite overloads.
 */
#include "orvane/utility/draw_info.h"

namespace Orvane {

PF_Err drawInfo(AEGP_SuiteHandler& suites, const std::string& line1, const std::string& line2) {
    return suites.AdvAppSuite2()->PF_InfoDrawText(line1.c_str(), line2.c_str());
}

PF_Err drawInfo(AEGP_SuiteHandler& suites, const std::string& line1, const std::string& line2,
                const std::string& line3) {
    return suites.AdvAppSuite2()->PF_InfoDrawText3(line1.c_str(), line2.c_str(), line3.c_str());
}

PF_Err drawInfo(PF_InData* in_data, const std::string& line1, const std::string& line2) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    return drawInfo(suites, line1, line2);
}

PF_Err drawInfo(PF_InData* in_data, const std::string& line1, const std::string& line2, const std::string& line3) {
    AEGP_SuiteHandler suites(in_data->pica_basicP);
    return drawInfo(suites, line1, line2, line3);
}

}  // namespace Orvane
