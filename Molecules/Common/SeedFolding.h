// How a seed's modifiers reach the sprite made under it.
#pragma once

#include "Common/Sprite.h"
#include "Common/SpriteSeed.h"
#include "orvane/color.h"

namespace Common {

// upper laid over lower. A transparent lower gives upper and a transparent upper gives
// lower, so a seed colour of alpha 0 never disturbs a sprite's own tint.
Orvane::Color<float> colorOver(const Orvane::Color<float>& upper, const Orvane::Color<float>& lower);

// Multiplies the factors, adds the offsets and lays the seed colour over the sprite's.
// timeStretch is not a sprite field: generators apply it to the durations they compute.
void foldSeed(const SpriteSeed& seed, Sprite& sprite);

}  // namespace Common
