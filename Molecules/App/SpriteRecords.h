// What the sprite modes share when they order and draw sprites.
#pragma once

#include <vector>

#include "Common/RenderParameters.h"
#include "Common/Sprite.h"

namespace Common {

// Stable: greater depth first, earlier birth first at equal depth. depthOf reads a sprite's
// depth (its z, or its camera depth).
template <typename DepthOf>
void sortDeepestFirst(std::vector<Sprite>& sprites, DepthOf depthOf);
// Stable: earlier birth first.
void sortByBirth(std::vector<Sprite>& sprites);

// The sprite's colour in the colour record: with depth colours the sprite's tint as it is;
// otherwise its hue shift adds, its factors multiply, the record's colour is laid over the
// sprite's and its light replaces the record's. Its seed offset adds in both.
void applySpriteColor(const Sprite& sprite, bool zDepth, DynamicParameters& dp);

}  // namespace Common

#include "App/SpriteRecords.inl"
