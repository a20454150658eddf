#include <cmath>
#include <limits>

#include "App/SpriteOrder.h"
#include "orvane/utility/background_release.h"
#include "orvane/utility/large_pages.h"

namespace Common {

// A value that is not a number sorts as the smallest, so every order stays a strict one.
inline double sortKey(double v) { return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v; }

// Negated, the greater depth comes first: negation reverses the order of numbers exactly.
template <typename DepthOf>
int sortDeepestFirst(std::vector<Sprite>& sprites, DepthOf depthOf, PF_InData* in_data, Orvane::AbortBudget& budget) {
    std::vector<SpriteOrderKey> keys;
    const Orvane::ReleaseInBackground<std::vector<SpriteOrderKey>> releaseKeys(keys);
    Orvane::reserveOnLargePages(keys, sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        keys.push_back({-sortKey(depthOf(sprites[i])), sortKey(sprites[i].birthTime), i});
        if (const int err = budget.spend(in_data)) return err;
    }
    return orderSprites(sprites, keys, in_data, budget);
}

}  // namespace Common
