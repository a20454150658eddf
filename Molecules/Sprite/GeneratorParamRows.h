// Rows the generator element effects share in their parameter tables.
#pragma once

#include "Atom/ParamRows.h"

namespace Common {

inline constexpr PF_Pixel kOpaqueWhite{255, 255, 255, 255};
inline constexpr double kMillion = 1000000;

// The end of a topic that carries the collapse flag.
constexpr ParamRow collapsedGroupEnd() {
    ParamRow row = groupEnd();
    row.flags = kTwirly;
    return row;
}

}  // namespace Common
