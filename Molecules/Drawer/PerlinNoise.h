// Improved Perlin gradient noise (quintic fade, twelve cube-edge gradients picked by the low four bits of a hashed
// lattice corner) over a permutation table drawn from a seed. A plain value: copied into each noise function,
// written once, then only read, from any thread.
#pragma once

#include <array>
#include <cstdint>

namespace Common {

class PerlinNoise {
public:
    // The table: 0..255 shuffled by Orvane::shuffle with Orvane::Xorshift(seed), then repeated once, so that no
    // hash step needs a wrap-around test.
    explicit PerlinNoise(std::int32_t seed);

    // Roughly -1..1; 0 at every lattice point, period 256 along each axis. A coordinate whose floor is not a
    // 32-bit integer uses cell 0 on its axis; one that is not a number makes the result not a number.
    double noise(double x, double y, double z) const;

    const std::array<std::int32_t, 512>& permutation() const { return permutation_; }

private:
    std::array<std::int32_t, 512> permutation_;
};

}  // namespace Common
