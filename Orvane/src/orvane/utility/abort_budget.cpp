/*
 * Counts work units and, once kUnitsPerPoll of them have built up, calls the host's abort callback
 * if one is set; each poll resets the count.
 */
#include "orvane/utility/abort_budget.h"

namespace Orvane {

PF_Err AbortBudget::spend(PF_InData* in_data, std::int64_t units) {
    sincePoll_ += units;
    return sincePoll_ < kUnitsPerPoll ? PF_Err_NONE : poll(in_data);
}

PF_Err AbortBudget::poll(PF_InData* in_data) {
    sincePoll_ = 0;
    return in_data && in_data->inter.abort ? in_data->inter.abort(in_data->effect_ref) : PF_Err_NONE;
}

}  // namespace Orvane
