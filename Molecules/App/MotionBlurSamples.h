// Where the motion-blur samples of one frame fall in time.
#pragma once

#include "host_types.h"

namespace Common {

// Sample times are composition times at whole 1/100000 s.
inline constexpr int kSampleTimeScale = 100000;

// The host time of sample `index` of `count` over a shutter that opens at `start` and stays
// open for `span` seconds: spaced evenly with both ends included, a single sample at the
// opening. Truncated toward zero to whole 1/100000 s (saturating at the int range, NaN as
// 0) and reduced to lowest terms.
A_Time motionBlurSampleTime(double start, double span, int index, int count);

}  // namespace Common
