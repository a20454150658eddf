/*
 * Converts times in seconds to whole steps, reduced fractions and host times, and holds the
 * process-wide sampling settings that element streams read.
 */
#include "OrvaneTime.h"

#include <cmath>
#include <limits>

namespace Common {
namespace Time {

double TIME_RESOLUTION = kDefaultTimeResolution;
bool INFINITE_TIME_RESOLUTION = true;

bool gridUsable() { return std::isfinite(TIME_RESOLUTION) && TIME_RESOLUTION > 0.0; }

int quantise(double v, int stepsPerSecond) {
    // Symmetric bounds keep the negation inside the rational reduction defined.
    constexpr double kLimit = std::numeric_limits<int>::max();
    const double scaled = v * stepsPerSecond;
    if (std::isnan(scaled)) return 0;
    // Clamping before the cast keeps out-of-range products away from an undefined int conversion.
    if (scaled >= kLimit) return std::numeric_limits<int>::max();
    if (scaled <= -kLimit) return -std::numeric_limits<int>::max();
    return static_cast<int>(scaled);
}

boost::rational<int> toRational(double v, int stepsPerSecond) {
    return boost::rational<int>(quantise(v, stepsPerSecond), stepsPerSecond);
}

A_Time toHostTime(double seconds, int stepsPerSecond) {
    // For example 1.5 s at 50000 steps gives 75000/50000, reduced to 3/2, so the host time has
    // value 3 and scale 2.
    const boost::rational<int> r = toRational(seconds, stepsPerSecond);
    return A_Time{r.numerator(), static_cast<A_u_long>(r.denominator())};
}

}  // namespace Time
}  // namespace Common
