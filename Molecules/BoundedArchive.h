// Values kept under their keys for one command, bounded in entries and bytes. One command may
// ask for a value at thousands or millions of keys (a repeater drawn at every sprite's time,
// a parameter read at every instance's own time), often walking the same keys round again
// (every copy of a repeater over a child whose sprites each ask at their own time).
//
// The values are kept in two generations of at most half the bound each: new values join the
// recent one, and when it is full the older one is dropped (its room serving the next recent
// one) and the recent one becomes older. A walk that goes round up to the whole bound of keys
// finds every key after its first turn; a walk that moves on keeps what it asked last; a walk
// that never asks a key again lets go of half the archive at a time. A walk that goes round more
// keys than the bound would drop each key before coming back to it: a sample of the keys dropped
// lately is remembered (DroppedKeys.h), and when the walk comes back to them more than to the recent
// generation, the archive keeps what it holds and refuses new keys, so each turn finds the
// bound's worth of them, until the walk comes back to refused keys more than to held ones. A
// generation keeps its entries in the order they were filed beside an open-addressed index of
// them, both grown to what it holds; its bytes count every entry and index slot it has room for,
// and what the kept copies of the values hold besides; the remembered keys count too. Its users
// keep only values that are pure functions of their keys, so a drop or a refusal costs time, never
// results.
//
// K needs == and a hash_value (or boost::hash); memoryOf(const V&) (found by argument-dependent
// lookup, or the sizeof default below) tells what a value holds. A value found stays where it
// is until the next filing. Not thread-safe, finding included: it counts what it finds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <boost/container_hash/hash.hpp>

#include "DroppedKeys.h"
#include "SpreadHash.h"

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
// memory 65,536 took in a node-based map: under 30 bytes an entry for a keyed point.
struct CacheBound {
    std::size_t entries = 1u << 17;
    std::size_t bytes = std::size_t(64) << 20;
};

template <typename K, typename V>
class BoundedArchive {
public:
    // Positions are 32-bit: a generation holds fewer than 2^32 entries whatever the bound.
    explicit BoundedArchive(CacheBound bound = {})
        : dropped_(droppedKeysFor(bound)),
          half_{std::min<std::size_t>(bound.entries / 2, UINT32_MAX - 1),
                (bound.bytes - DroppedKeys::bytesFor(droppedKeysFor(bound))) / 2} {}

    // Index lookups since the archive was made (of a key in one generation, or of the slot a new key takes) and
    // the index slots they read.
    struct Probes {
        std::size_t lookups = 0, slots = 0;
    };

    // The value filed under key, or null; counts what it finds, which tells the archive how the walk goes.
    const V* find(const K& key) {
        const std::uint64_t spread = spreadOf(key);
        recent_.prefetch(spread);
        older_.prefetch(spread);
        if (const V* found = recent_.find(key, spread, probes_)) {
            ++recentHits_;
            return found;
        }
        if (const V* found = older_.find(key, spread, probes_)) {
            ++olderHits_;
            return found;
        }
        return nullptr;
    }

    // Files a copy of value under a key the archive does not hold (one just not found, nothing filed since); a
    // copy holding more than a generation's bytes is not filed.
    void fileNew(const K& key, const V& value) {
        const std::uint64_t spread = spreadOf(key);
        const bool ghost = dropped_.holds(spread);
        if (frozen_) {
            if (!thaws(ghost)) {
                dropped_.remember(spread);
                return;
            }
        } else if (ghost) {
            ghostHits_ += DroppedKeys::kOneIn;
        }
        // What the archive holds is the copy: the value may sit in a slot with room for far more.
        V kept = value;
        Growth grown = growthFor(recent_, kept);
        if (grown.slots == 0) {
            if (ghostHits_ > recentHits_) {
                freeze();
                dropped_.remember(spread);
                return;
            }
            rotate();
            grown = growthFor(recent_, kept);
            if (grown.slots == 0) return;
        }
        recent_.insert(key, spread, std::move(kept), grown, probes_);
    }

    void clear() {
        recent_ = Generation{};
        older_ = Generation{};
        dropped_.clear();
        recentHits_ = olderHits_ = ghostHits_ = heldHits_ = refused_ = 0;
        frozen_ = false;
    }

    std::size_t entries() const { return recent_.entries() + older_.entries(); }
    std::size_t bytes() const { return recent_.bytes() + older_.bytes() + dropped_.bytes(); }
    const Probes& probes() const { return probes_; }

private:
    using Entry = std::pair<K, V>;

    struct Growth {
        std::size_t capacity = 0, slots = 0;  // none: g cannot take one more
    };

    static std::uint64_t spreadOf(const K& key) { return spreadHash(boost::hash<K>()(key)); }

    // What a value holds beyond its entry.
    static std::size_t heldBesides(const V& value) { return memoryOf(value) - sizeof(V); }

    // Entries in the order they were filed, found through an open-addressed index of their
    // positions: a walk that comes round again reads the entries in order, and only the small
    // index is looked up at random. Each index slot has a byte of its key's spread hash in a
    // table of its own, read first: a key the generation does not hold (every key of a walk
    // that never comes back) is looked for in that table alone, a quarter of the index's size,
    // and a position or an entry is read only when the byte matches. Nothing leaves a
    // generation but the whole generation.
    struct Generation {
        static constexpr std::size_t kFirstSlots = 16;

        std::vector<Entry> values;
        std::vector<std::uint8_t> tags;    // per slot: 0 empty, else tagOf the key's spread hash
        std::vector<std::uint32_t> index;  // per filled slot: the key's position in values
        std::size_t held = 0;              // what the values hold beyond their entries

        static std::size_t bytesOf(std::size_t capacity, std::size_t slots) {
            return capacity * sizeof(Entry) + slots * (sizeof(std::uint8_t) + sizeof(std::uint32_t));
        }
        std::size_t entries() const { return values.size(); }
        std::size_t bytes() const { return bytesOf(values.capacity(), tags.size()) + held; }

        // From the hash's low bits, which the placement (by its high bits) leaves independent; never 0.
        static std::uint8_t tagOf(std::uint64_t spread) { return std::uint8_t(1 + spread % 255); }

        // The slot holding key, or the empty slot where it would go, starting where the key's
        // spread hash places it; the index is not empty and never full.
        std::size_t slotOf(const K& key, std::uint64_t spread, Probes& probes) const {
            const std::uint8_t tag = tagOf(spread);
            std::size_t i = placeAmong(spread, tags.size());
            ++probes.lookups;
            for (++probes.slots; tags[i] != 0 && !(tags[i] == tag && values[index[i]].first == key);
                 ++probes.slots) {
                i = i + 1 == tags.size() ? 0 : i + 1;
            }
            return i;
        }

        // Asks for the slot's tag and position from memory, so that both generations' are on their way at once.
        void prefetch(std::uint64_t spread) const {
            if (tags.empty()) return;
            const std::size_t i = placeAmong(spread, tags.size());
            __builtin_prefetch(&tags[i]);
            __builtin_prefetch(&index[i]);
        }

        const V* find(const K& key, std::uint64_t spread, Probes& probes) const {
            if (values.empty()) return nullptr;
            const std::size_t i = slotOf(key, spread, probes);
            return tags[i] == 0 ? nullptr : &values[index[i]].second;
        }

        // At most half the slots filled, so that a lookup reads two slots or so. Index and entries
        // double from a size that doubles up to what `most` entries need, so the last growth too
        // holds the old ones beside ones of about twice their size, never more.
        static std::size_t slotsFor(std::size_t count, std::size_t most, std::size_t now) {
            if (count * 2 <= now) return now;
            const std::size_t enough = most * 2;
            if (now == 0) {
                std::size_t first = enough;
                while (first / 2 >= kFirstSlots) first = (first + 1) / 2;
                return first;
            }
            return std::min(now * 2, enough);
        }
        static std::size_t capacityFor(std::size_t count, std::size_t most, std::size_t now) {
            if (count <= now) return now;
            std::size_t first = most;
            while (first / 2 >= kFirstSlots) first = (first + 1) / 2;
            return now == 0 ? std::min(first, most) : std::min(now * 2, std::max(most, now + 1));
        }

        // Keeps the room, so the next generation does not grow again.
        void empty() {
            values.clear();
            std::fill(tags.begin(), tags.end(), 0);
            held = 0;
        }

        // Its lookups redo the filings' and are not counted again.
        void reindex(std::size_t slots) {
            tags.assign(slots, 0);
            index.assign(slots, 0);
            Probes uncounted;
            for (std::size_t k = 0; k < values.size(); ++k) {
                const std::uint64_t spread = spreadOf(values[k].first);
                place(slotOf(values[k].first, spread, uncounted), spread, k);
            }
        }

        void place(std::size_t slot, std::uint64_t spread, std::size_t position) {
            tags[slot] = tagOf(spread);
            index[slot] = std::uint32_t(position);
        }

        void insert(const K& key, std::uint64_t spread, V&& value, Growth grown, Probes& probes) {
            if (grown.capacity != values.capacity()) values.reserve(grown.capacity);
            if (grown.slots != tags.size()) reindex(grown.slots);
            const std::size_t slot = slotOf(key, spread, probes);
            held += heldBesides(value);
            values.emplace_back(key, std::move(value));
            place(slot, spread, values.size() - 1);
        }
    };

    // What g grows to for one more entry, within a generation's bound.
    Growth growthFor(const Generation& g, const V& value) const {
        const std::size_t count = g.entries() + 1;
        if (count > half_.entries) return {};
        const Growth grown{Generation::capacityFor(count, half_.entries, g.values.capacity()),
                           Generation::slotsFor(count, half_.entries, g.tags.size())};
        const std::size_t bytes = Generation::bytesOf(grown.capacity, grown.slots) + g.held + heldBesides(value);
        return bytes <= half_.bytes ? grown : Growth{};
    }

    // The bound's worth of dropped keys, within an eighth of the bytes.
    static std::size_t droppedKeysFor(CacheBound bound) {
        const std::size_t most = bound.bytes / 8 / DroppedKeys::bytesFor(DroppedKeys::kOneIn) * DroppedKeys::kOneIn;
        return std::min(bound.entries, most);
    }

    // The walk came back to what it dropped more than to what it filed last: it goes round more keys than the
    // archive holds, and what it holds is worth more than what would replace it. New keys are refused (and
    // remembered) from now on. What is held starts with a hit an entry, as a walk round them finds each once a turn
    // (the gap to that turn passes without hits, and must not thaw it).
    void freeze() {
        frozen_ = true;
        heldHits_ = entries();
        ghostHits_ = refused_ = 0;
    }

    // Once a generation's worth of keys refused, both counts lose an eighth: they weigh what the walk did over
    // the last few generations' worth, longer than the gaps between a big round walk's visits to what is held.
    // When the walk comes back to refused keys more than to held ones, it has moved on to keys that may fit:
    // the archive rotates again, forgetting what it refused, which would otherwise freeze it straight again.
    bool thaws(bool ghost) {
        if (ghost) ghostHits_ += DroppedKeys::kOneIn;
        if (++refused_ < std::max<std::size_t>(recent_.entries(), 1)) return false;
        refused_ = 0;
        heldHits_ += recentHits_ + olderHits_;
        recentHits_ = olderHits_ = 0;
        if (ghostHits_ <= heldHits_) {
            heldHits_ -= heldHits_ / 8;
            ghostHits_ -= ghostHits_ / 8;
            return false;
        }
        frozen_ = false;
        dropped_.clear();
        rotate();
        return true;
    }

    void rotate() {
        std::swap(older_, recent_);
        for (const Entry& entry : recent_.values) dropped_.remember(spreadOf(entry.first));
        // The dropped generation's room serves the next one.
        recent_.empty();
        recentHits_ = olderHits_ = ghostHits_ = 0;
    }

    DroppedKeys dropped_;
    CacheBound half_;  // each generation's bound
    Generation recent_;
    Generation older_;
    std::size_t recentHits_ = 0, olderHits_ = 0, ghostHits_ = 0, heldHits_ = 0, refused_ = 0;
    bool frozen_ = false;
    Probes probes_;
};

}  // namespace Common
