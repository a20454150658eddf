// Host calls run in sequence report the first error; a clean-up step's own error
// counts only when everything before it succeeded.
#pragma once

#include "host_types.h"

namespace Orvane {

inline PF_Err firstError(PF_Err earlier, PF_Err later) { return earlier ? earlier : later; }

}  // namespace Orvane
