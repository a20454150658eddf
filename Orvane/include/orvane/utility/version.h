#pragma once

#include "host_types.h"

namespace Orvane {

// The host generation of an effect API version; callers compare it against 4.
// Versions newer than the last known one (13.9) are the newest generation, 8.
int getAEGPVersion(PF_SpecVersion version);

}  // namespace Orvane
