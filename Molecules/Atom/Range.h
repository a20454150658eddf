// The time window of one transition group: its keyframes are sampled at
// inPoint + fraction x duration for a fraction taken from a copy's order position.
#pragma once

namespace Common {

struct Range {
    double inPoint = 0.0;   // seconds
    double duration = 0.0;  // seconds

    double at(double fraction) const { return inPoint + fraction * duration; }
};

}  // namespace Common
