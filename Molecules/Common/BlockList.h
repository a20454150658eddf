// Lists of up to millions of records, appended in order, in blocks that never move: when one is full the next is
// added, each twice the size of the one before up to 32 MiB, so a short list takes little memory and a long one
// some hundreds of blocks, on large pages. Letting go of them costs a release per block, where a deque's blocks of
// a few records cost millions of frees, most of a second after the user had stopped the render. A list emptied from
// either end gives each block back as its last record is taken, so a list read once while something else grows
// from it never holds both whole.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "orvane/utility/large_pages.h"

namespace Common {

template <typename T>
class BlockList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator(const BlockList& list, std::size_t index) : list_(&list), index_(index) {}
        reference operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return &(*list_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        const BlockList* list_;
        std::size_t index_;
    };

    BlockList() = default;
    // A list moved from is left empty.
    BlockList(BlockList&& other) noexcept
        : blocks_(std::exchange(other.blocks_, {})),
          begin_(std::exchange(other.begin_, 0)),
          end_(std::exchange(other.end_, 0)) {}
    BlockList& operator=(BlockList&& other) noexcept {
        BlockList taken(std::move(other));
        std::swap(blocks_, taken.blocks_);
        std::swap(begin_, taken.begin_);
        std::swap(end_, taken.end_);
        return *this;
    }

    std::size_t size() const { return end_ - begin_; }
    bool empty() const { return begin_ == end_; }
    void push_back(const T& record) {
        if (blocks_.empty() || end_ == blocks_.back().end()) addBlock();
        const Block& last = blocks_.back();
        new (last.records.get() + (end_ - last.first)) T(record);
        ++end_;
    }
    T& operator[](std::size_t index) { return const_cast<T&>(std::as_const(*this)[index]); }
    const T& operator[](std::size_t index) const {
        const std::size_t at = begin_ + index;
        const Block& block = blockOf(at);
        return block.records.get()[at - block.first];
    }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[size() - 1]; }
    const T& back() const { return (*this)[size() - 1]; }
    // Removes the first record; the block it empties is released.
    void pop_front() {
        ++begin_;
        if (begin_ == blocks_.front().end()) blocks_.erase(blocks_.begin());
        if (empty()) clear();
    }
    // Removes the last record; the block it empties is released.
    void pop_back() {
        --end_;
        if (end_ == blocks_.back().first) blocks_.pop_back();
        if (empty()) clear();
    }
    void clear() {
        blocks_.clear();
        begin_ = end_ = 0;
    }
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

private:
    static constexpr std::size_t kFirstBlockBytes = std::size_t(64) << 10;
    static constexpr std::size_t kLargestBlockBytes = std::size_t(32) << 20;
    // A block's memory goes back whole: the records in it need no destructor.
    static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>);
    static_assert(sizeof(T) <= kFirstBlockBytes);

    struct BlockRelease {
        std::size_t bytes;
        void operator()(T* records) const { Orvane::freeOnLargePages(records, bytes); }
    };
    struct Block {
        std::size_t first;  // the index, from the first record ever appended, of its first record
        std::size_t capacity;
        std::unique_ptr<T, BlockRelease> records;

        std::size_t end() const { return first + capacity; }
    };

    void addBlock() {
        const std::size_t bytes = blocks_.empty() ? kFirstBlockBytes
                                                  : std::min(2 * blocks_.back().records.get_deleter().bytes,
                                                             kLargestBlockBytes);
        std::unique_ptr<T, BlockRelease> records(static_cast<T*>(Orvane::allocateOnLargePages(bytes)),
                                                 BlockRelease{bytes});
        blocks_.push_back({end_, bytes / sizeof(T), std::move(records)});
    }
    const Block& blockOf(std::size_t at) const {
        const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), at,
                                            [](std::size_t i, const Block& block) { return i < block.first; });
        return *(after - 1);
    }

    std::vector<Block> blocks_;
    std::size_t begin_ = 0, end_ = 0;  // counted from the first record ever appended
};

}  // namespace Common
