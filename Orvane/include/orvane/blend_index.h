// Indexes of the per-pixel blend table (orvane/blend.h), apart from the pixel functions so that parameter code
// can name a blend cheaply.
#pragma once

namespace Orvane {
namespace Blend {

enum Index : int {
    kNormal = 0,
    kDissolve = 1,  // the host's dissolve; per pixel it blends as normal
    kAdd = 2,
    kMultiply = 3,
    kScreen = 4,
    kOverlay = 5,
    kSoftLight = 6,
    kHardLight = 7,
    kDodge = 8,
    kBurn = 9,
    kDarken = 10,
    kLighten = 11,
    kDifference = 12,
    kExclusion = 13,
    kHue = 14,
    kSaturation = 15,
    kLuminosity = 16,
};

inline constexpr int kTableSize = 17;

// Table slot of any index. The test is unsigned, so negative indexes fall back to normal like those past the end.
constexpr int tableSlot(int index) noexcept {
    return static_cast<unsigned>(index) < static_cast<unsigned>(kTableSize) ? index : kNormal;
}

}  // namespace Blend
}  // namespace Orvane
