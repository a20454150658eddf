#include "App/SpriteRecords.h"

#include "Common/SeedFolding.h"
#include "OrvaneHashRandom.h"

namespace Common {

void sortByBirth(std::vector<Sprite>& sprites) {
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Sprite& a, const Sprite& b) { return sortKey(a.birthTime) < sortKey(b.birthTime); });
}

void applySpriteColor(const Sprite& sprite, bool zDepth, DynamicParameters& dp) {
    if (zDepth) {
        dp.color = sprite.color;
    } else {
        dp.hls.red += sprite.hls.red;
        dp.hls.green *= sprite.hls.green;
        dp.hls.blue *= sprite.hls.blue;
        dp.color = colorOver(dp.color, sprite.color);
        dp.light = sprite.light;
    }
    dp.seed = wrappingAdd(dp.seed, sprite.seed);
}

}  // namespace Common
