// Values kept under their keys for one command, bounded in entries and bytes. One command may
// ask for a value at thousands or millions of keys (a repeater drawn at every sprite's time,
// a parameter read at every instance's own time): when filing a value would take the archive
// past a bound, the archive is dropped and starts again. Its users keep only values that are
// pure functions of their keys, so a drop costs time, never results.
//
// K needs == and a hash_value (or boost::hash); memoryOf(const V&) (found by argument-dependent
// lookup, or the sizeof default below) tells what a value holds. Not thread-safe.
#pragma once

#include <cstddef>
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
class BoundedArchive {
public:
    explicit BoundedArchive(CacheBound bound = {}) : bound_(bound) {}

    // The value filed under key, or null.
    const V* find(const K& key) const {
        const auto found = values_.find(key);
        return found == values_.end() ? nullptr : &found->second;
    }

    // Files value under key, replacing what the key held; a value larger than the byte bound
    // itself is not filed.
    void file(const K& key, const V& value) { file(key, value, values_.find(key)); }

    // Files value under key unless the key holds one already.
    void fileIfNew(const K& key, const V& value) {
        const auto old = values_.find(key);
        if (old == values_.end()) file(key, value, old);
    }

    void clear() {
        values_.clear();
        bytes_ = 0;
    }

    std::size_t entries() const { return values_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    using Map = boost::unordered_map<K, V>;

    void file(const K& key, const V& value, typename Map::iterator old) {
        const std::size_t size = sizeof(K) + memoryOf(value);
        const std::size_t freed = old == values_.end() ? 0 : sizeof(K) + memoryOf(old->second);
        if (values_.size() + (old == values_.end() ? 1 : 0) > bound_.entries ||
            bytes_ - freed + size > bound_.bytes) {
            clear();
        } else {
            bytes_ -= freed;
        }
        if (size <= bound_.bytes && bound_.entries > 0) {
            values_.insert_or_assign(key, value);
            bytes_ += size;
        }
    }

    Map values_;
    CacheBound bound_;
    std::size_t bytes_ = 0;  // what the filed keys and values hold
};

}  // namespace Common
