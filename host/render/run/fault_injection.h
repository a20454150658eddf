// --inject-faults RATE[,SEED]: the simulated host fails calls at random while the
// frames render (see sim/random_faults.h).
#pragma once

#include <cstdint>
#include <string>

namespace Render {

struct FaultInjection {
    double rate = 0.0;       // 0..1
    std::uint64_t seed = 1;
};

// "RATE" or "RATE,SEED". Throws UsageError with the reason.
FaultInjection parseFaultInjection(const std::string& text);

}  // namespace Render
