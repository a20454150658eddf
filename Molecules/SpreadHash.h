// A hash spread over all its 64 bits, for tables that place keys by it. An integer hashes to itself and a time
// to its bits, so keys that step evenly (a walk's times, counted keys) have hashes that step evenly: placed by
// those, they fill runs of neighbouring slots that every lookup then walks. The finaliser of MurmurHash3, a
// multiply-xorshift that changes every output bit with about half the input bits; fixed, so a table's layout
// is the same on every run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Common {

inline std::uint64_t spreadHash(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
}

// A spread hash's place among `count` slots, by its high bits: a multiplication where a modulo would divide.
inline std::size_t placeAmong(std::uint64_t spread, std::size_t count) {
    return static_cast<std::size_t>((static_cast<unsigned __int128>(spread) * count) >> 64);
}

}  // namespace Common
