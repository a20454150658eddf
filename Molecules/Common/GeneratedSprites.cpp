/*
 * Stores sprites appended in order in blocks that are never moved. Each block's memory comes from
 * the large-page allocator, and its deleter keeps the block's byte count. A block's first index
 * plus binary search finds the block holding any sprite. Blocks are freed whole, from the back or
 * all at once.
 */
#include "Common/GeneratedSprites.h"

#include <algorithm>
#include <new>

#include "orvane/utility/large_pages.h"

namespace Common {

namespace {

constexpr std::size_t kFirstBlockBytes = std::size_t(64) << 10;
constexpr std::size_t kLargestBlockBytes = std::size_t(32) << 20;

}  // namespace

void GeneratedSprites::BlockRelease::operator()(Sprite* sprites) const { Orvane::freeOnLargePages(sprites, bytes); }

void GeneratedSprites::addBlock() {
    // Sizes double from 64 KiB to 32 MiB: 64 KiB, 128 KiB and so on, so the tenth block and all
    // later ones are 32 MiB.
    const std::size_t bytes = blocks_.empty() ? kFirstBlockBytes
                                              : std::min(2 * blocks_.back().sprites.get_deleter().bytes,
                                                         kLargestBlockBytes);
    void* memory = Orvane::allocateOnLargePages(bytes);
    // The new block starts at the current size_, and its capacity is the whole number of sprites
    // the bytes hold.
    blocks_.push_back({size_, bytes / sizeof(Sprite), {static_cast<Sprite*>(memory), BlockRelease{bytes}}});
}

void GeneratedSprites::push_back(const Sprite& sprite) {
    // A new block is added only when the last one is full, so every block but the last is always
    // full.
    if (blocks_.empty() || size_ == blocks_.back().first + blocks_.back().capacity) addBlock();
    const Block& last = blocks_.back();
    // The sprite is copied into raw block memory with placement new; no constructor ran there
    // before.
    new (last.sprites.get() + (size_ - last.first)) Sprite(sprite);
    ++size_;
}

const GeneratedSprites::Block& GeneratedSprites::blockOf(std::size_t index) const {
    // upper_bound finds the first block starting after index, and the one before it holds index.
    // This relies on index < size_ and on the first block starting at 0.
    const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), index,
                                        [](std::size_t i, const Block& block) { return i < block.first; });
    return *(after - 1);
}

const Sprite& GeneratedSprites::operator[](std::size_t index) const {
    const Block& block = blockOf(index);
    return block.sprites.get()[index - block.first];
}

// This requires a non-empty list. The last block is freed as soon as its first sprite is removed.
void GeneratedSprites::pop_back() {
    --size_;
    if (size_ == blocks_.back().first) blocks_.pop_back();
}

void GeneratedSprites::clear() {
    blocks_.clear();
    size_ = 0;
}

}  // namespace Common
