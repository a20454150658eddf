// Why a command refuses work. A deliberate bound deep inside a command (births in one frame, samples along one
// stroke, ...) records one sentence for the command running on its thread; the command's entry shows it to the
// user through the out data when the command ends with the bound's code. The calls in between carry only the code.
#pragma once

#include <string>

#include "pf_effect.h"

namespace Orvane {

// The reason of a command that ends out of memory without a bound's own: an allocation failed, ours or the host's.
inline constexpr const char* kOutOfMemory = "out of memory";

// Records the reason for err ("Molecule Emitter: more than 131,072 births in one frame (...)") for the command
// running on this thread, replacing an earlier one, and returns err. Outside a command (on a host worker thread)
// nothing is recorded.
PF_Err refuse(PF_Err err, std::string reason);

// The count with its thousands grouped by commas: 131072 -> "131,072".
std::string groupedCount(unsigned long long count);

// One command's record of its refusal; an inner command's scope keeps the outer's record for its end.
class RefusalScope {
public:
    RefusalScope();
    ~RefusalScope();
    RefusalScope(const RefusalScope&) = delete;
    RefusalScope& operator=(const RefusalScope&) = delete;

    // When err is the code the reason was recorded with, the reason goes into the out data's return message
    // with the display-error flag, as kOutOfMemory goes for PF_Err_OUT_OF_MEMORY without a reason; err is
    // returned as it is.
    PF_Err finish(PF_Err err, PF_OutData* out_data) const;

private:
    friend PF_Err refuse(PF_Err err, std::string reason);

    RefusalScope* outer_;
    PF_Err err_ = PF_Err_NONE;
    std::string reason_;
};

}  // namespace Orvane
