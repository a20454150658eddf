// The sprites a frame's generators append to, in order: 16 million sprites take some 130 blocks, released whole.
#pragma once

#include "Common/BlockList.h"
#include "Common/Sprite.h"

namespace Common {

using GeneratedSprites = BlockList<Sprite>;

}  // namespace Common
