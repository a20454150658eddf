// Hashing of memo-cache keys: fields are combined in declaration order, starting from 0, with
// h ^= hash(field) + 0x9e3779b9 + (h << 6) + (h >> 2) on 64-bit values. An int hashes to
// itself sign-extended (so does a 64-bit integer: equal values hash alike at either width), a double to its bit pattern with 0.0 and -0.0 both 0, so keys that
// compare equal hash equal. A key type provides
//   friend std::size_t hash_value(const Key& k) { return Common::hashFields(k.a, k.b, ...); }
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Common {

inline std::uint64_t hashField(std::int64_t v) { return static_cast<std::uint64_t>(v); }
inline std::uint64_t hashField(int v) { return hashField(static_cast<std::int64_t>(v)); }

inline std::uint64_t hashField(double v) {
    if (v == 0.0) {
        return 0;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

inline std::uint64_t hashCombine(std::uint64_t h, std::uint64_t field) {
    return h ^ (field + 0x9e3779b9u + (h << 6) + (h >> 2));
}

template <typename... Fields>
std::size_t hashFields(const Fields&... fields) {
    std::uint64_t h = 0;
    ((h = hashCombine(h, hashField(fields))), ...);
    return static_cast<std::size_t>(h);
}

}  // namespace Common
