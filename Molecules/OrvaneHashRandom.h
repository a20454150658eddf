// The hash random behind scatter, placement and per-instance choices:
// fract(sin((a + 0.5) x 12.9898 + (b + 0.5) x 78.233) x 43758.5453), with a from an index and
// b from a seed. Uses the C library's sin and floor (not the host's table) so results are
// reproducible for a given index and seed. Callers that add ints to form a or b do so in
// wrapping int arithmetic first (see wrappingAdd).
#pragma once

#include <cmath>
#include <cstdint>

namespace Common {

inline double hashRandom(double a, double b) {
    const double v = std::sin((a + 0.5) * 12.9898 + (b + 0.5) * 78.233) * 43758.5453;
    return v - std::floor(v);
}

// a + b as the host's two's-complement ints would give it, without signed overflow.
inline int wrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace Common
