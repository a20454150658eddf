#include "App/SpriteOrder.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "orvane/utility/background_release.h"
#include "orvane/utility/large_pages.h"

namespace Common {

namespace {

// Records sorted in one step: about a millisecond.
constexpr std::size_t kRecordsPerRun = 16384;

// The place breaks ties, so the order is a total one and an unstable sort gives the stable order.
bool before(const SpriteOrderKey& a, const SpriteOrderKey& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second != b.second) return a.second < b.second;
    return a.index < b.index;
}

int sortRecords(std::vector<SpriteOrderKey>& keys, PF_InData* in_data, Orvane::AbortBudget& budget) {
    const std::size_t count = keys.size();
    for (std::size_t begin = 0; begin < count; begin += kRecordsPerRun) {
        const std::size_t end = std::min(count, begin + kRecordsPerRun);
        std::sort(keys.begin() + std::ptrdiff_t(begin), keys.begin() + std::ptrdiff_t(end), before);
        if (const int err = budget.spend(in_data, std::int64_t(end - begin))) return err;
    }
    // Sorted runs of `width` records merge pairwise into runs twice as long. The buffer grows as it is
    // written, so that its pages are first touched merge by merge, not all at once.
    std::vector<SpriteOrderKey> merged;
    const Orvane::ReleaseInBackground<std::vector<SpriteOrderKey>> releaseMerged(merged);
    if (count > kRecordsPerRun) Orvane::reserveOnLargePages(merged, count);
    for (std::size_t width = kRecordsPerRun; width < count; width *= 2) {
        merged.clear();
        for (std::size_t begin = 0; begin < count; begin += 2 * width) {
            const auto first = keys.begin() + std::ptrdiff_t(begin);
            const auto middle = keys.begin() + std::ptrdiff_t(std::min(count, begin + width));
            const auto last = keys.begin() + std::ptrdiff_t(std::min(count, begin + 2 * width));
            std::merge(first, middle, middle, last, std::back_inserter(merged), before);
            if (const int err = budget.spend(in_data, last - first)) return err;
        }
        keys.swap(merged);
    }
    return 0;
}

// Follows each cycle of the permutation once: place j takes the sprite of keys[j].index, and a visited place is
// marked by pointing at itself.
int permute(std::vector<Sprite>& sprites, std::vector<SpriteOrderKey>& keys, PF_InData* in_data,
            Orvane::AbortBudget& budget) {
    for (std::size_t start = 0; start < sprites.size(); ++start) {
        if (keys[start].index == start) continue;
        Sprite held = std::move(sprites[start]);
        std::size_t j = start;
        for (;;) {
            const std::size_t from = std::exchange(keys[j].index, j);
            if (from == start) break;
            sprites[j] = std::move(sprites[from]);
            j = from;
            if (const int err = budget.spend(in_data)) {
                sprites[j] = std::move(held);
                return err;
            }
        }
        sprites[j] = std::move(held);
    }
    return 0;
}

}  // namespace

int orderSprites(std::vector<Sprite>& sprites, std::vector<SpriteOrderKey>& keys, PF_InData* in_data,
                 Orvane::AbortBudget& budget) {
    const int err = sortRecords(keys, in_data, budget);
    return err ? err : permute(sprites, keys, in_data, budget);
}

}  // namespace Common
