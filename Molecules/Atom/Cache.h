// Memo of values that are asked for again and again with the same inputs during one command
// (a repeater's per-copy scatter, a spiral's samples, a layout's curve). The current value
// lives in a slot owned by the cache's owner, which reads it in place after each get; older
// values are archived under their keys. A loader computes the value of a key never seen.
//
// The archive is bounded in entries and bytes: one command may draw a repeater at thousands of
// times (sprites, motion-blur samples, enclosing copies), and with an animated input every time
// is a new key. When a value would take the archive past a bound the archive is dropped and
// starts again; loaders are pure functions of their keys, so this costs time, never results.
//
// K needs == over every field and a hash_value (CacheKeyHash.h); V must be copyable, and
// memoryOf(const V&) (found by argument-dependent lookup, or the sizeof default below) tells
// what an archived value holds. Not thread-safe: only the owner's render thread uses it.
#pragma once

#include <cstddef>
#include <functional>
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

struct CacheBound {
    std::size_t entries = 1u << 16;
    std::size_t bytes = std::size_t(64) << 20;
};

template <typename K, typename V>
class Cache {
public:
    using Loader = std::function<int(K, V*)>;

    explicit Cache(V* slot, CacheBound bound_ = {}) : current(slot), bound(bound_) {}
    // A copy would write into the original owner's slot.
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // Leaves the value of key in the owner's slot, loading it when the key was never seen (or
    // its archive was dropped); returns the loader's error. With `fixed` set, once a value
    // exists it answers every key. Calling it before a loader is installed throws
    // std::bad_function_call.
    int get(K key) {
        if (hasCurrent && (fixed || key == lastKey)) {
            return 0;
        }
        // The value being replaced joins the archive, so every key is loaded only once.
        if (hasCurrent) {
            archive(lastKey, *current);
            hasCurrent = false;
        }
        const auto archived = values.find(key);
        if (archived != values.end()) {
            *current = archived->second;
        } else if (const int err = load(key); err != 0) {
            // The slot holds no key's value now; the failed key loads again next time.
            return err;
        }
        lastKey = std::move(key);
        hasCurrent = true;
        return 0;
    }

    std::size_t archivedEntries() const { return values.size(); }
    std::size_t archivedBytes() const { return bytes; }
    std::size_t loads() const { return loaderCalls; }

    // Members in the order the memo's users know them.
    // Set by the owner when no input of the key can change during the command.
    bool fixed = false;

private:
    int load(const K& key) {
        ++loaderCalls;
        return loader(key, current);
    }

    void archive(const K& key, const V& value) {
        const std::size_t size = sizeof(K) + memoryOf(value);
        const auto old = values.find(key);
        const std::size_t freed = old == values.end() ? 0 : sizeof(K) + memoryOf(old->second);
        if (values.size() + (old == values.end() ? 1 : 0) > bound.entries || bytes - freed + size > bound.bytes) {
            values.clear();
            bytes = 0;
        } else {
            bytes -= freed;
        }
        if (size <= bound.bytes && bound.entries > 0) {
            values.insert_or_assign(key, value);
            bytes += size;
        }
    }

    bool hasCurrent = false;
    K lastKey{};
    V* current;
    boost::unordered_map<K, V> values;
    CacheBound bound;
    std::size_t bytes = 0;  // what the archived keys and values hold
    std::size_t loaderCalls = 0;

public:
    // Installed by the owner before the first get.
    Loader loader;
};

}  // namespace Common
