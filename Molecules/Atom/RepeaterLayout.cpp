/*
 * Maps a Repeater Type popup value to its axis count through a fixed table; out-of-range values
 * get zero.
 */
#include "Atom/RepeaterLayout.h"

#include <array>

namespace Common {

int repeaterAxisCount(int repeaterType) {
    static constexpr std::array<int, 15> kAxes = {1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1};
    if (repeaterType < 0 || repeaterType >= static_cast<int>(kAxes.size())) {
        return 0;
    }
    return kAxes[static_cast<std::size_t>(repeaterType)];
}

}  // namespace Common
