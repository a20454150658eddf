// The depth sort of the sprite modes against a stable sort of the sprites themselves (the order it gives), at 1 and 4
// million sprites: random depths with ties, and every depth equal (all births alike, as a Molecule Transform's copies
// are). The list is copied afresh outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "App/SpriteRecords.h"

namespace {

std::vector<Common::Sprite> spriteList(std::size_t count, bool equalDepths) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> depth(0, 999);
    std::vector<Common::Sprite> sprites(count);
    for (std::size_t i = 0; i < count; ++i) sprites[i].position.z = equalDepths ? 0.0 : double(depth(random));
    return sprites;
}

void BM_DepthSortOfRecords(benchmark::State& state) {
    const std::vector<Common::Sprite> list = spriteList(std::size_t(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Common::Sprite> sprites = list;
        Orvane::AbortBudget budget;
        state.ResumeTiming();
        Common::sortDeepestFirst(sprites, [](const Common::Sprite& s) { return s.position.z; }, nullptr, budget);
        benchmark::DoNotOptimize(sprites.data());
    }
}

void BM_DepthStableSortOfSprites(benchmark::State& state) {
    const std::vector<Common::Sprite> list = spriteList(std::size_t(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Common::Sprite> sprites = list;
        state.ResumeTiming();
        std::stable_sort(sprites.begin(), sprites.end(), [](const Common::Sprite& a, const Common::Sprite& b) {
            if (a.position.z != b.position.z) return a.position.z > b.position.z;
            return a.birthTime < b.birthTime;
        });
        benchmark::DoNotOptimize(sprites.data());
    }
}

}  // namespace

BENCHMARK(BM_DepthSortOfRecords)
    ->ArgNames({"sprites", "equal"})
    ->ArgsProduct({{1 << 20, 1 << 22}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DepthStableSortOfSprites)
    ->ArgNames({"sprites", "equal"})
    ->ArgsProduct({{1 << 20, 1 << 22}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
