#include "Common/GeneratedSprites.h"

#include <algorithm>
#include <new>

#include "orvane/utility/large_pages.h"

namespace Common {

namespace {

constexpr std::size_t kFirstBlockBytes = std::size_t(64) << 10;
constexpr std::size_t kLargestBlockBytes = std::size_t(32) << 20;

// Blocks of a large page or more start on one, so that every page of theirs can be a large one.
bool onLargePages(std::size_t bytes) { return bytes >= Orvane::kLargePageBytes; }

}  // namespace

void GeneratedSprites::BlockRelease::operator()(Sprite* sprites) const {
    if (onLargePages(bytes)) ::operator delete(sprites, std::align_val_t(Orvane::kLargePageBytes));
    else ::operator delete(sprites);
}

void GeneratedSprites::addBlock() {
    const std::size_t bytes = blocks_.empty() ? kFirstBlockBytes
                                              : std::min(2 * blocks_.back().sprites.get_deleter().bytes,
                                                         kLargestBlockBytes);
    void* memory = onLargePages(bytes) ? ::operator new(bytes, std::align_val_t(Orvane::kLargePageBytes))
                                       : ::operator new(bytes);
    Block block{size_, bytes / sizeof(Sprite), {static_cast<Sprite*>(memory), BlockRelease{bytes}}};
    if (onLargePages(bytes)) Orvane::adviseLargePages(memory, bytes);
    blocks_.push_back(std::move(block));
}

void GeneratedSprites::push_back(const Sprite& sprite) {
    if (blocks_.empty() || size_ == blocks_.back().first + blocks_.back().capacity) addBlock();
    const Block& last = blocks_.back();
    new (last.sprites.get() + (size_ - last.first)) Sprite(sprite);
    ++size_;
}

const GeneratedSprites::Block& GeneratedSprites::blockOf(std::size_t index) const {
    const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), index,
                                        [](std::size_t i, const Block& block) { return i < block.first; });
    return *(after - 1);
}

const Sprite& GeneratedSprites::operator[](std::size_t index) const {
    const Block& block = blockOf(index);
    return block.sprites.get()[index - block.first];
}

void GeneratedSprites::pop_back() {
    --size_;
    if (size_ == blocks_.back().first) blocks_.pop_back();
}

void GeneratedSprites::clear() {
    blocks_.clear();
    size_ = 0;
}

}  // namespace Common
