#include "Sprite/FrameSprites.h"

#include "Refusals.h"

namespace Common {

int checkFrameSprites(unsigned long long held, unsigned long long adding) {
    if (held <= kMaxFrameSprites && adding <= kMaxFrameSprites - held) return 0;
    return refuseWork(nullptr, Bound::FrameSprites, kMaxFrameSprites);
}

int FrameSpriteCount::add(unsigned long long n) {
    if (const int err = checkFrameSprites(total_, n)) return err;
    total_ += n;
    return 0;
}

}  // namespace Common
