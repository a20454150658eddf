// Memo of values that are asked for again and again with the same inputs during one command
// (a repeater's per-copy scatter, a spiral's samples, a layout's curve). The current value
// lives in a slot owned by the cache's owner, which reads it in place after each get; older
// values are archived under their keys. A loader computes the value of a key never seen.
//
// The archive is bounded (BoundedArchive.h): one command may draw a repeater at thousands of
// times (sprites, motion-blur samples, enclosing copies), and with an animated input every time
// is a new key.
//
// K needs == over every field and a hash_value (CacheKeyHash.h); V must be copyable, and
// memoryOf(const V&) tells what an archived value holds: the archive counts its own copy, not the
// slot, which may keep room for the longest value it held. Not thread-safe: only the owner's
// render thread uses it.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "BoundedArchive.h"

namespace Common {

template <typename K, typename V>
class Cache {
public:
    using Loader = std::function<int(K, V*)>;

    explicit Cache(V* slot, CacheBound bound = {}) : current(slot), values(bound) {}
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
        // A loaded value joins the archive as it is replaced, so every key is loaded only once; one that came
        // from the archive is there still.
        if (hasCurrent && !fromArchive) values.fileNew(lastKey, *current);
        hasCurrent = false;
        if (const V* archived = values.find(key)) {
            *current = *archived;
            fromArchive = true;
        } else if (const int err = load(key); err != 0) {
            // The slot holds no key's value now; the failed key loads again next time.
            return err;
        } else {
            fromArchive = false;
        }
        lastKey = std::move(key);
        hasCurrent = true;
        return 0;
    }

    std::size_t archivedEntries() const { return values.entries(); }
    std::size_t archivedBytes() const { return values.bytes(); }
    std::size_t loads() const { return loaderCalls; }

    // Members in the order the memo's users know them.
    // Set by the owner when no input of the key can change during the command.
    bool fixed = false;

private:
    int load(const K& key) {
        ++loaderCalls;
        return loader(key, current);
    }

    bool hasCurrent = false;
    bool fromArchive = false;  // the current value is the archived one of lastKey
    K lastKey{};
    V* current;
    BoundedArchive<K, V> values;
    std::size_t loaderCalls = 0;

public:
    // Installed by the owner before the first get.
    Loader loader;
};

}  // namespace Common
