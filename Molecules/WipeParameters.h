// The values of one wipe group as the shape atoms bind them and the drawers read them. The record order differs
// from the group's parameter order on purpose: both are fixed (the parameters by saved projects, this record by
// every drawer parameter block that embeds it).
#pragma once

#include <cstdint>

namespace Common {

struct WipeParameters {
    double completion = 0.0;      // wiped fraction: 0 fully visible, 1 fully wiped
    double delay = 0.0;           // stagger between divisions, fraction
    std::int32_t type = 1;        // 1 linear, 2 radial, 3 angular; anything else: no wipe
    double direction = 0.0;       // degrees in [0, 360)
    std::int32_t divisionNumber = 1;
    double alignment = 0.0;       // 0..1: where a division's visible part finally vanishes
    double centerX = 0.5;         // fractions along the wipe box's first and second edges
    double centerY = 0.5;
    std::int32_t order = 1;       // 1 normal, 2 inverse, 3 random
    std::int32_t orderSeed = 0;
    std::int32_t easingType = 1;  // popup value 1..9: Linear .. Bounce
    std::int32_t easingMode = 1;  // 1 in, 2 out, 3 in-out
};

}  // namespace Common
