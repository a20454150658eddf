// Seeded xorshift128 generator: deterministic on every run and thread.
#pragma once

#include <cstdint>

namespace Orvane {

class Xorshift {
public:
    static constexpr std::uint32_t maximum = 0xFFFFFFFFu;

    // Each state word is a fixed constant XOR the seed rotated by 0, 8, 24 and 16 bits in turn, so
    // the same seed always yields the same sequence.
    explicit constexpr Xorshift(int seed)
        : x_(123456789u ^ bits(seed)),
          y_(362436069u ^ rotl(bits(seed), 8)),
          z_(521288629u ^ rotl(bits(seed), 24)),
          w_(88675123u ^ rotl(bits(seed), 16)) {}

    // One xorshift128 step: the words move down by one and the new w mixes the old x with the old
    // w; that new w is the draw.
    constexpr std::uint32_t next() {
        const std::uint32_t t = x_ ^ (x_ << 11);
        x_ = y_;
        y_ = z_;
        z_ = w_;
        w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
        return w_;
    }

    // A draw scaled into [0, 1], both ends included.
    constexpr double uniform() { return next() / static_cast<double>(maximum); }

    constexpr std::uint32_t x() const { return x_; }
    constexpr std::uint32_t y() const { return y_; }
    constexpr std::uint32_t z() const { return z_; }
    constexpr std::uint32_t w() const { return w_; }

private:
    static constexpr std::uint32_t bits(int seed) { return static_cast<std::uint32_t>(seed); }
    // Valid only for n from 1 to 31; the constructor uses 8, 16 and 24.
    static constexpr std::uint32_t rotl(std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

    std::uint32_t x_;
    std::uint32_t y_;
    std::uint32_t z_;
    std::uint32_t w_;
};

}  // namespace Orvane
