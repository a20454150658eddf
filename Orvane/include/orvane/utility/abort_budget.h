// The work between two questions to the host whether the user cancelled, shared by every long loop of one
// command. A loop that counts only its own iterations polls too seldom when it runs inside another (a trail of
// 2,000 instances under 2,000 copies polls never, or once per million instances); here each loop adds the work it
// did to one budget, and the host is asked once the sum reaches kUnitsPerPoll, however the work was spread over
// loops, elements and calls. A unit is about one host call or one instance: a few microseconds at most.
// Not for the host's worker threads: the abort callback belongs to the command's own thread.
#pragma once

#include <cstdint>

#include "pf_effect.h"

namespace Orvane {

class AbortBudget {
public:
    static constexpr std::int64_t kUnitsPerPoll = 1024;

    // Adds `units` of work done; when the work since the last poll reaches kUnitsPerPoll, asks the host and starts
    // over. The host's answer (PF_Interrupt_CANCEL once the user cancelled), else 0; 0 without an abort callback.
    PF_Err spend(PF_InData* in_data, std::int64_t units = 1);
    // Asks the host now and starts over.
    PF_Err poll(PF_InData* in_data);

private:
    std::int64_t sincePoll_ = 0;
};

}  // namespace Orvane
