// The sprites a frame's generators append to, in order. They live in blocks that never move: when one is full the
// next is added, each twice the size of the one before up to 32 MiB, so a small frame takes little memory and 16
// million sprites take some 130 blocks, on large pages. Letting go of them costs a release per block, where a
// deque's blocks of two sprites cost 8 million frees, most of a second after the user had stopped the render.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "Common/Sprite.h"

namespace Common {

class GeneratedSprites {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Sprite;
        using difference_type = std::ptrdiff_t;
        using pointer = const Sprite*;
        using reference = const Sprite&;

        const_iterator(const GeneratedSprites& list, std::size_t index) : list_(&list), index_(index) {}
        reference operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return &(*list_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        const GeneratedSprites* list_;
        std::size_t index_;
    };

    GeneratedSprites() = default;
    // A list moved from is left empty.
    GeneratedSprites(GeneratedSprites&& other) noexcept
        : blocks_(std::exchange(other.blocks_, {})), size_(std::exchange(other.size_, 0)) {}
    GeneratedSprites& operator=(GeneratedSprites&& other) noexcept {
        GeneratedSprites taken(std::move(other));
        std::swap(blocks_, taken.blocks_);
        std::swap(size_, taken.size_);
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void push_back(const Sprite& sprite);
    Sprite& operator[](std::size_t index) { return const_cast<Sprite&>(std::as_const(*this)[index]); }
    const Sprite& operator[](std::size_t index) const;
    const Sprite& front() const { return (*this)[0]; }
    Sprite& back() { return (*this)[size_ - 1]; }
    const Sprite& back() const { return (*this)[size_ - 1]; }
    // Removes the last sprite; the block it empties is released.
    void pop_back();
    void clear();
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size_}; }

private:
    // A block's memory goes back whole: the sprites in it need no destructor.
    static_assert(std::is_trivially_destructible_v<Sprite> && std::is_trivially_copyable_v<Sprite>);
    struct BlockRelease {
        std::size_t bytes;
        void operator()(Sprite* sprites) const;
    };
    struct Block {
        std::size_t first;  // the list index of its first sprite
        std::size_t capacity;
        std::unique_ptr<Sprite, BlockRelease> sprites;
    };

    void addBlock();
    const Block& blockOf(std::size_t index) const;

    std::vector<Block> blocks_;
    std::size_t size_ = 0;
};

}  // namespace Common
