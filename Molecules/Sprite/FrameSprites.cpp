/*
 * Keeps a running count of the sprites a frame will hold, together with the most held at once, and
 * refuses it when either would pass kMaxFrameSprites. add grows the total. list raises only the
 * peak, for instances held beside the sprites so far. repeat folds in n identical runs of another
 * count. Every sum is checked against the bound before it is formed, so no count can overflow.
 */
#include "Sprite/FrameSprites.h"

#include <algorithm>

#include "Refusals.h"

namespace Common {

namespace {

int refuse() { return refuseWork(nullptr, Bound::FrameSprites, kMaxFrameSprites); }

}  // namespace

int checkFrameSprites(unsigned long long held, unsigned long long adding) {
    // The first test makes the subtraction safe. For example, held = 2^24 and adding = 1 gives a
    // remaining room of 0, so the frame is refused.
    return held <= kMaxFrameSprites && adding <= kMaxFrameSprites - held ? 0 : refuse();
}

int FrameSpriteCount::add(unsigned long long n) {
    if (const int err = checkFrameSprites(total_, n)) return err;
    total_ += n;
    peak_ = std::max(peak_, total_);
    return 0;
}

int FrameSpriteCount::list(unsigned long long n) {
    if (const int err = checkFrameSprites(total_, n)) return err;
    // The total stays put: the listed instances sit beside the current sprites only until they
    // become sprites, which are added apart.
    peak_ = std::max(peak_, total_ + n);
    return 0;
}

int FrameSpriteCount::repeat(const FrameSpriteCount& one, unsigned long long n) {
    if (n == 0) return 0;
    // The runs before the last: their product is formed only where it stays within the bound.
    const unsigned long long before = n - 1;
    // The product (n-1)·one.total_ is formed only if it is at most the bound. start is then at
    // most twice the bound, so it cannot overflow, and checkFrameSprites refuses it when it is too
    // big.
    if (one.total_ != 0 && before > kMaxFrameSprites / one.total_) return refuse();
    // For example, total_=10, one.total_=100, one.peak_=150 and n=3 give start 210, a new total of
    // 310, and a peak of at least 360.
    const unsigned long long start = total_ + before * one.total_;
    if (const int err = checkFrameSprites(start, one.peak_)) return err;
    total_ = start + one.total_;
    peak_ = std::max(peak_, start + one.peak_);
    return 0;
}

}  // namespace Common
