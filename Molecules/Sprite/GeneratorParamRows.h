// Rows the generator element effects share in their parameter tables.
#pragma once

#include "Common/ParamRows.h"
#include "Sprite/SharedParamRows.h"

namespace Common {

inline constexpr PF_Pixel kOpaqueWhite{255, 255, 255, 255};
inline constexpr double kMillion = 1000000;

}  // namespace Common
