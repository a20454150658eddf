/*
 * Folds a parent generator's SpriteSeed into the Sprite made under it, in place. colorOver
 * composites two straight-alpha colours, with alpha as the first constructor argument. foldSeed
 * multiplies the factors, adds the offsets and puts the seed colour over the sprite's own.
 */
#include "Common/SeedFolding.h"

#include "OrvaneHashRandom.h"

namespace Common {

Orvane::Color<float> colorOver(const Orvane::Color<float>& upper, const Orvane::Color<float>& lower) {
    if (lower.alpha == 0.0f) {
        return upper;
    }
    // The two early returns also keep a nonzero below, since a is zero only when both alphas are.
    if (upper.alpha == 0.0f) {
        return lower;
    }
    // Lower's share after upper covers it; e.g. upper alpha 0.5 red 1 over an opaque lower with
    // red 0 gives w 0.5, a 1, red 0.5.
    const float w = lower.alpha * (1.0f - upper.alpha);
    const float a = upper.alpha + w;
    return Orvane::Color<float>(a, (upper.red * upper.alpha + lower.red * w) / a,
                                (upper.green * upper.alpha + lower.green * w) / a,
                                (upper.blue * upper.alpha + lower.blue * w) / a);
}

void foldSeed(const SpriteSeed& seed, Sprite& sprite) {
    sprite.scale.x *= seed.scale.x;
    sprite.scale.y *= seed.scale.y;
    sprite.graphicScale *= seed.graphicScale;
    sprite.rotation += seed.rotation;
    sprite.opacity *= seed.opacity;
    sprite.color = colorOver(seed.color, sprite.color);
    sprite.hls.red += seed.hls.red;
    sprite.hls.green *= seed.hls.green;
    sprite.hls.blue *= seed.hls.blue;
    sprite.seed = wrappingAdd(sprite.seed, seed.seed);
}

}  // namespace Common
