/*
 * Parses the --inject-faults text "RATE" or "RATE,SEED" into a FaultInjection; every malformed
 * form goes through badValue, which throws UsageError quoting the whole text.
 */
#include "fault_injection.h"

#include <cerrno>
#include <cstdlib>

#include "options.h"
#include "sim/shown_text.h"

namespace Render {
namespace {

[[noreturn]] void badValue(const std::string& text) {
    throw UsageError("--inject-faults expects RATE[,SEED] with RATE from 0 to 1 and SEED a whole number, not " +
                     Sim::quotedText(text));
}

}  // namespace

FaultInjection parseFaultInjection(const std::string& text) {
    const auto comma = text.find(',');
    const std::string rate = text.substr(0, comma);
    char* end = nullptr;
    FaultInjection injection;
    injection.rate = std::strtod(rate.c_str(), &end);
    // The rate must be non-empty and wholly consumed by strtod ("0.5x" stops at 'x'); the negated
    // range test also refuses NaN, which fails both comparisons.
    if (rate.empty() || *end != '\0' || !(injection.rate >= 0.0 && injection.rate <= 1.0)) badValue(text);
    // Without a comma the seed keeps its default of 1.
    if (comma == std::string::npos) return injection;
    const std::string seed = text.substr(comma + 1);
    errno = 0;
    injection.seed = std::strtoull(seed.c_str(), &end, 10);
    // strtoull accepts a leading minus and wraps it to a huge value, so '-' is refused here; errno
    // flags a seed too large for 64 bits.
    if (seed.empty() || seed[0] == '-' || *end != '\0' || errno != 0) badValue(text);
    return injection;
}

}  // namespace Render
