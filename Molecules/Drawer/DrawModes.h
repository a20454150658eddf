// The draw modes of a shape's parameter block (`drawMode`).
#pragma once

#include <cstdint>

namespace Drawer {

inline constexpr std::int32_t kFillMode = 1;
inline constexpr std::int32_t kStrokeMode = 2;
inline constexpr std::int32_t kFillStrokeMode = 3;

}  // namespace Drawer
