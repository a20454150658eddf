// What the sprite modes share when they order and draw sprites.
#pragma once

#include <vector>

#include "Common/RenderParameters.h"
#include "Common/Sprite.h"
#include "orvane/utility/abort_budget.h"
#include "pf_effect.h"

namespace Common {

// Stable: greater depth first, earlier birth first at equal depth. depthOf reads a sprite's
// depth (its z, or its camera depth). Both sorts spend the budget as they go and return the
// host's abort answer (orderSprites).
template <typename DepthOf>
int sortDeepestFirst(std::vector<Sprite>& sprites, DepthOf depthOf, PF_InData* in_data, Orvane::AbortBudget& budget);
// Stable: earlier birth first.
int sortByBirth(std::vector<Sprite>& sprites, PF_InData* in_data, Orvane::AbortBudget& budget);

// The sprite's colour in the colour record: with depth colours the sprite's tint as it is;
// otherwise its hue shift adds, its factors multiply, the record's colour is laid over the
// sprite's and its light replaces the record's. Its seed offset adds in both.
void applySpriteColor(const Sprite& sprite, bool zDepth, DynamicParameters& dp);

}  // namespace Common

#include "App/SpriteRecords.inl"
