// Values kept under their keys for one command, bounded in entries and bytes. One command may
// ask for a value at thousands or millions of keys (a repeater drawn at every sprite's time,
// a parameter read at every instance's own time), often walking the same keys round again
// (every copy of a repeater over a child whose sprites each ask at their own time).
//
// The values are kept in two generations of at most half the bound each: new values join the
// recent one, and when it is full the older one is dropped and the recent one becomes older. A
// walk that goes round up to the whole bound of keys finds every key after its first turn; a
// walk that moves on keeps what it asked last; a walk that never asks a key again lets go of
// half the archive at a time. Bytes count what each entry really takes: the key and value as
// the map's node holds them, what the value holds besides, the node's links and allocation, and
// its share of the map's buckets. Its users keep only values that are pure functions of their
// keys, so a drop costs time, never results.
//
// K needs == and a hash_value (or boost::hash); memoryOf(const V&) (found by argument-dependent
// lookup, or the sizeof default below) tells what a value holds. Not thread-safe.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <boost/unordered_map.hpp>

namespace Common {

template <typename V>
std::size_t memoryOf(const V&) {
    return sizeof(V);
}

template <typename T>
std::size_t memoryOf(const std::vector<T>& v) {
    return sizeof v + v.capacity() * sizeof(T);
}

// 262,144 entries: a walk over twice 65,536 times still finds every time again (each sprite of
// a Locus of 131,072 asking at its own time, once per copy of a repeater above it). A keyed
// point's entries take about 80 bytes each, so 21 MB at most.
struct CacheBound {
    std::size_t entries = 1u << 18;
    std::size_t bytes = std::size_t(64) << 20;
};

template <typename K, typename V>
class BoundedArchive {
public:
    explicit BoundedArchive(CacheBound bound = {}) : half_{bound.entries / 2, bound.bytes / 2} {}

    // The value filed under key, or null.
    const V* find(const K& key) const {
        for (const Generation* g : {&recent_, &older_}) {
            const auto found = g->values.find(key);
            if (found != g->values.end()) return &found->second;
        }
        return nullptr;
    }

    // Files value under key, replacing what the key held; a value larger than a generation's
    // bytes is not filed.
    void file(const K& key, const V& value) {
        older_.erase(key);
        recent_.erase(key);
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

    std::size_t entries() const { return recent_.values.size() + older_.values.size(); }
    std::size_t bytes() const { return recent_.bytes + older_.bytes; }

    // What an entry takes besides the key and value as its node holds them: the node's two
    // links, the allocator's header and rounding, and up to two bucket slots (the map keeps at
    // most one entry a bucket and grows its buckets half again or more at a time).
    static constexpr std::size_t kEntryOverhead = 6 * sizeof(void*);

    static std::size_t entryBytes(const V& value) {
        return sizeof(std::pair<const K, V>) - sizeof(V) + memoryOf(value) + kEntryOverhead;
    }

private:
    struct Generation {
        boost::unordered_map<K, V> values;
        std::size_t bytes = 0;

        void erase(const K& key) {
            const auto found = values.find(key);
            if (found == values.end()) return;
            bytes -= entryBytes(found->second);
            values.erase(found);
        }
    };

    void fileNew(const K& key, const V& value) {
        const std::size_t size = entryBytes(value);
        if (size > half_.bytes || half_.entries == 0) return;
        if (recent_.values.size() + 1 > half_.entries || recent_.bytes + size > half_.bytes) {
            older_ = std::move(recent_);
            recent_ = Generation{};
        }
        recent_.values.emplace(key, value);
        recent_.bytes += size;
    }

    CacheBound half_;  // each generation's bound
    Generation recent_;
    Generation older_;
};

}  // namespace Common
