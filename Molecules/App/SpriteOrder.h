// Putting a sample's sprites in order without one long step that the user's abort cannot reach: small records of
// the sort keys and each sprite's place are sorted in runs and merged, then the sprites are moved into that order in
// place. Every stage spends the command's abort budget as it goes: at 4 million sprites the longest step between two
// spends, the last merge, takes some tens of milliseconds. The records need 48 bytes a sprite (with the merge
// buffer) where a stable sort of the sprites themselves buffers half of them or all.
#pragma once

#include <cstddef>
#include <vector>

#include "Common/Sprite.h"
#include "orvane/utility/abort_budget.h"
#include "pf_effect.h"

namespace Common {

// A sprite's place in the list and its keys, smaller first.
struct SpriteOrderKey {
    double first;
    double second;
    std::size_t index;
};

// Orders the sprites by their keys (keys[i] those of sprites[i], index i), equal keys keeping list order: the order
// std::stable_sort gives. Keys must be numbers. The host's abort answer, else 0; after an abort every sprite is
// still in the list once, in no particular order.
int orderSprites(std::vector<Sprite>& sprites, std::vector<SpriteOrderKey>& keys, PF_InData* in_data,
                 Orvane::AbortBudget& budget);

}  // namespace Common
