/*
 * Computes the host time of one motion-blur sample, in whole 1/100000 s reduced to lowest terms.
 */
#include "App/MotionBlurSamples.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace Common {

A_Time motionBlurSampleTime(double start, double span, int index, int count) {
    const double offset = count == 1 ? 0.0 : index * span / (count - 1);
    const double scaled = (start + offset) * kSampleTimeScale;
    constexpr double kLimit = std::numeric_limits<A_long>::max();
    A_long value = 0;
    if (scaled >= kLimit) {
        value = std::numeric_limits<A_long>::max();
    } else if (scaled <= -kLimit) {
        value = -std::numeric_limits<A_long>::max();
    } else if (!std::isnan(scaled)) {
        value = static_cast<A_long>(scaled);
    }
    // Example: start 0.5, count 1 gives value 50000; the gcd with 100000 is 50000, so the time is
    // 1/2. A value of 0 gives gcd 100000 and so 0/1.
    const A_long divisor = std::gcd(value, A_long(kSampleTimeScale));
    return A_Time{value / divisor, static_cast<A_u_long>(kSampleTimeScale / divisor)};
}

}  // namespace Common
