/*
 * Builds birth-order keys for the sprites and hands them to orderSprites, and folds one sprite's
 * colour, light and seed into a copy of the drawing record.
 */
#include "App/SpriteRecords.h"

#include "Common/SeedFolding.h"
#include "OrvaneHashRandom.h"
#include "orvane/utility/background_release.h"
#include "orvane/utility/large_pages.h"

namespace Common {

int sortByBirth(std::vector<Sprite>& sprites, PF_InData* in_data, Orvane::AbortBudget& budget) {
    std::vector<SpriteOrderKey> keys;
    const Orvane::ReleaseInBackground<std::vector<SpriteOrderKey>> releaseKeys(keys);
    // Reserving the full count first keeps push_back from reallocating, so no long copy runs
    // between two spends. The second key is 0.0 for every record, so equal birth keys fall to the
    // index and keep list order.
    Orvane::reserveOnLargePages(keys, sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        keys.push_back({sortKey(sprites[i].birthTime), 0.0, i});
        if (const int err = budget.spend(in_data)) return err;
    }
    return orderSprites(sprites, keys, in_data, budget);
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
