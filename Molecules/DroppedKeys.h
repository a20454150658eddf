// Which keys a bounded archive dropped lately, remembered by a 32-bit tag of their hash in a table of fixed size:
// a key dropped overwrites whatever its slot held, so the table forgets gradually, older keys first, in a memory
// that never grows. Tells the archive whether a walk comes back to what it let go. A hash that happens to
// share a slot and tag answers yes by mistake (about one in two billion).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Common {

class DroppedKeys {
public:
    explicit DroppedKeys(std::size_t slots) : slotCount_(slots) {}

    static std::size_t bytesFor(std::size_t slots) { return slots * sizeof(std::uint32_t); }
    std::size_t bytes() const { return bytesFor(tags_.size()); }

    // The table is made at the first drop: most archives never drop.
    void remember(std::size_t hash) {
        if (slotCount_ == 0) return;
        if (tags_.empty()) tags_.assign(slotCount_, 0);
        const std::uint64_t mixed = mix(hash);
        tags_[mixed % slotCount_] = tagOf(mixed);
    }

    bool holds(std::size_t hash) const {
        if (tags_.empty()) return false;
        const std::uint64_t mixed = mix(hash);
        return tags_[mixed % slotCount_] == tagOf(mixed);
    }

    void clear() { tags_ = {}; }

private:
    // Keys that step evenly have hashes that step evenly: spread them over slots and tags alike.
    static std::uint64_t mix(std::uint64_t h) {
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        return h ^ (h >> 33);
    }
    // The high bits, which the slot's modulo leaves independent; 0 marks an empty slot.
    static std::uint32_t tagOf(std::uint64_t mixed) { return std::uint32_t(mixed >> 32) | 1u; }

    std::size_t slotCount_;
    std::vector<std::uint32_t> tags_;
};

}  // namespace Common
