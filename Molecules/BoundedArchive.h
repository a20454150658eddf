// Values kept under their keys for one command, bounded in entries and bytes. One command may
// ask for a value at thousands or millions of keys (a repeater drawn at every sprite's time,
// a parameter read at every instance's own time), often walking the same keys round again
// (every copy of a repeater over a child whose sprites each ask at their own time).
//
// The values are kept in two generations of at most half the bound each: new values join the
// recent one, and when it is full the older one is dropped and the recent one becomes older. A
// walk that goes round up to the whole bound of keys finds every key after its first turn; a
// walk that moves on keeps what it asked last; a walk that never asks a key again lets go of
// half the archive at a time. Each generation is one open-addressed table that grows to what
// it holds; its bytes count every slot, filled or not, and what the filed values hold besides.
// Its users keep only values that are pure functions of their keys, so a drop costs time,
// never results.
//
// K needs ==, a default value and a hash_value (or boost::hash); V needs a default value, and
// memoryOf(const V&) (found by argument-dependent lookup, or the sizeof default below) tells
// what a value holds. A value found stays where it is until the next filing. Not thread-safe.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <boost/container_hash/hash.hpp>

namespace Common {

template <typename V>
std::size_t memoryOf(const V&) {
    return sizeof(V);
}

template <typename T>
std::size_t memoryOf(const std::vector<T>& v) {
    return sizeof v + v.capacity() * sizeof(T);
}

// 131,072 entries: a walk over twice 65,536 times finds every time again (each sprite of a
// Locus of 131,072 asking at its own time, once per copy of a repeater above it), in about the
// memory 65,536 took in a node-based map: 25 bytes a slot for a keyed point.
struct CacheBound {
    std::size_t entries = 1u << 17;
    std::size_t bytes = std::size_t(64) << 20;
};

template <typename K, typename V>
class BoundedArchive {
public:
    explicit BoundedArchive(CacheBound bound = {}) : half_{bound.entries / 2, bound.bytes / 2} {}

    // The value filed under key, or null.
    const V* find(const K& key) const {
        for (const Generation* g : {&recent_, &older_}) {
            if (const V* found = g->find(key)) return found;
        }
        return nullptr;
    }

    // Files value under key, replacing what the key held; a value larger than a generation's
    // bytes is not filed.
    void file(const K& key, const V& value) {
        for (Generation* g : {&recent_, &older_}) {
            if (g->replace(key, value)) return;
        }
        fileNew(key, value);
    }

    // Files value under key unless the key holds one already.
    void fileIfNew(const K& key, const V& value) {
        if (!find(key)) fileNew(key, value);
    }

    void clear() {
        recent_ = Generation{};
        older_ = Generation{};
    }

    std::size_t entries() const { return recent_.entries + older_.entries; }
    std::size_t bytes() const { return recent_.bytes() + older_.bytes(); }

private:
    using Entry = std::pair<K, V>;

    // What a value holds beyond its slot.
    static std::size_t heldBesides(const V& value) { return memoryOf(value) - sizeof(V); }

    // Linear probing over slots that are never emptied one by one: a generation goes whole.
    struct Generation {
        static constexpr std::size_t kFirstSlots = 16;
        static constexpr std::size_t kSlotBytes = sizeof(Entry) + sizeof(bool);

        std::vector<Entry> slots;
        std::vector<bool> used;
        std::size_t entries = 0;
        std::size_t held = 0;  // what the values hold beyond their slots

        static std::size_t bytesOf(std::size_t slotCount) { return slotCount * sizeof(Entry) + (slotCount + 7) / 8; }
        std::size_t bytes() const { return bytesOf(slots.size()) + held; }

        // A start spread over the slots from all the bits of the key's hash.
        std::size_t start(const K& key) const {
            std::uint64_t h = boost::hash<K>()(key);
            h ^= h >> 33;
            h *= 0xff51afd7ed558ccdULL;
            h ^= h >> 33;
            return static_cast<std::size_t>((static_cast<unsigned __int128>(h) * slots.size()) >> 64);
        }

        // The slot holding key, or the empty slot where it would go; slots is not empty and
        // never full.
        std::size_t slotOf(const K& key) const {
            std::size_t i = start(key);
            while (used[i] && !(slots[i].first == key)) i = i + 1 == slots.size() ? 0 : i + 1;
            return i;
        }

        const V* find(const K& key) const {
            if (entries == 0) return nullptr;
            const std::size_t i = slotOf(key);
            return used[i] ? &slots[i].second : nullptr;
        }

        bool replace(const K& key, const V& value) {
            if (entries == 0) return false;
            const std::size_t i = slotOf(key);
            if (!used[i]) return false;
            held = held - heldBesides(slots[i].second) + heldBesides(value);
            slots[i].second = value;
            return true;
        }

        // At most seven slots in eight filled. The table doubles from a size that doubles up to
        // what `most` entries need, so the last growth too holds the old table beside one of
        // twice its size, never more.
        static std::size_t slotsFor(std::size_t count, std::size_t most, std::size_t now) {
            if (count * 8 <= now * 7) return now;
            const std::size_t enough = (most * 8 + 6) / 7 + 1;
            if (now == 0) {
                std::size_t first = enough;
                while (first / 2 >= kFirstSlots) first = (first + 1) / 2;
                return first;
            }
            return std::min(now * 2, std::max(enough, now + 1));
        }

        void resize(std::size_t slotCount) {
            std::vector<Entry> old = std::exchange(slots, std::vector<Entry>(slotCount));
            std::vector<bool> oldUsed = std::exchange(used, std::vector<bool>(slotCount));
            for (std::size_t i = 0; i < old.size(); ++i) {
                if (!oldUsed[i]) continue;
                const std::size_t j = slotOf(old[i].first);
                slots[j] = std::move(old[i]);
                used[j] = true;
            }
        }

        void insert(const K& key, const V& value, std::size_t slotCount) {
            if (slotCount != slots.size()) resize(slotCount);
            const std::size_t i = slotOf(key);
            slots[i] = Entry(key, value);
            used[i] = true;
            ++entries;
            held += heldBesides(value);
        }
    };

    // Slots for one more entry in g, or 0 when g cannot take it within a generation's bound.
    std::size_t slotsTaking(const Generation& g, const V& value) const {
        if (g.entries + 1 > half_.entries) return 0;
        const std::size_t slots = Generation::slotsFor(g.entries + 1, half_.entries, g.slots.size());
        const std::size_t bytes = Generation::bytesOf(slots) + g.held + heldBesides(value);
        return bytes <= half_.bytes ? slots : 0;
    }

    void fileNew(const K& key, const V& value) {
        std::size_t slots = slotsTaking(recent_, value);
        if (slots == 0) {
            older_ = std::move(recent_);
            recent_ = Generation{};
            slots = slotsTaking(recent_, value);
            if (slots == 0) return;
        }
        recent_.insert(key, value, slots);
    }

    CacheBound half_;  // each generation's bound
    Generation recent_;
    Generation older_;
};

}  // namespace Common
