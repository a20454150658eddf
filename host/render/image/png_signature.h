// The eight bytes every PNG file starts with.
#pragma once

#include <cstdint>

namespace Render {

inline constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace Render
