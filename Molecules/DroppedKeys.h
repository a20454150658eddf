// Which keys a bounded archive dropped lately, for one key in kOneIn (chosen by its hash, so a walk that comes
// back asks the same ones again), remembered by a 32-bit tag of their hash in a table of fixed size: a key dropped
// overwrites whatever its slot held, so the table forgets gradually, older keys first, in a memory that never
// grows. Tells the archive whether a walk comes back to what it let go; each return seen stands for kOneIn. The
// sample keeps the table small enough to stay in the processor's cache, so a walk that never comes back pays a
// hash a key, not a read from memory. A hash that happens to share a slot and tag answers yes by mistake (about
// one in two billion).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Common {

class DroppedKeys {
public:
    static constexpr std::size_t kOneIn = 16;

    // Room for `keys` keys of which the sampled ones are remembered.
    explicit DroppedKeys(std::size_t keys) : slotCount_(keys / kOneIn) {}

    static std::size_t bytesFor(std::size_t keys) { return keys / kOneIn * sizeof(std::uint32_t); }
    std::size_t bytes() const { return tags_.size() * sizeof(std::uint32_t); }

    // Keys are told by their spread hash (SpreadHash.h), whose bits the sample, slot and tag take apart. The table
    // is made at the first drop: most archives never drop.
    void remember(std::uint64_t spread) {
        if (slotCount_ == 0 || !sampled(spread)) return;
        if (tags_.empty()) tags_.assign(slotCount_, 0);
        tags_[spread % slotCount_] = tagOf(spread);
    }

    // Whether the key is a sampled one dropped lately.
    bool holds(std::uint64_t spread) const {
        return !tags_.empty() && sampled(spread) && tags_[spread % slotCount_] == tagOf(spread);
    }

    void clear() { tags_ = {}; }

private:
    // Bits below the tag's, which neither the tag nor (but by chance) the slot's modulo depends on.
    static bool sampled(std::uint64_t spread) { return (spread >> 28) % kOneIn == 0; }
    // The high bits, which the slot's modulo leaves independent; 0 marks an empty slot.
    static std::uint32_t tagOf(std::uint64_t spread) { return std::uint32_t(spread >> 32) | 1u; }

    std::size_t slotCount_;
    std::vector<std::uint32_t> tags_;
};

}  // namespace Common
