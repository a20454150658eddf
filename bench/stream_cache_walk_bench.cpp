// The streams' per-time caches over walks of sprite times, one host thread, the CPU time per sprite (s_per_sprite,
// medians of three renders of the whole frame): a Molecule Repeater of 30 copies over a Locus with keyed Position
// and Scale under "Infinite Time Resolution" walks the Locus's times round 30 times, just under the 65,536 times
// a cache held whole before it had two generations (65,000), just over (66,000) and at twice that (131,072); a
// Locus of 30 x 65,536 sprites walks as many times once, never asking one again; the last two walk round one and a
// half and twice the 131,072 times the cache holds. The walks round again should cost per sprite what the walk
// under 65,536 costs, those round more than the cache holds should rise gently with the times the cache cannot
// hold, and the walk that never repeats should cost no more than before.
// Then two pairs of walks whose times are evenly spaced, at 1000 fps round 102,632 and 102,633 times, and at 29.97
// fps round 206,444 times over 1.8 s and over 1.822834270891789 s: each pair should cost alike per sprite, however
// the spacing falls on the caches' tables.
#include <benchmark/benchmark.h>

#include <iterator>
#include <stdexcept>
#include <string>

#include "render/scene/scene.h"
#include "support/scene_run.h"

namespace {

struct Walk {
    const char* scene;
    double sprites;
};

const Walk kWalks[] = {
    {ORVANE_SOURCE_DIR "/bench/scenes/repeater-over-keyed-locus-65000-times.json", 30.0 * 65000},
    {ORVANE_SOURCE_DIR "/bench/scenes/repeater-over-keyed-locus-66000-times.json", 30.0 * 66000},
    {ORVANE_SOURCE_DIR "/bench/scenes/repeater-over-keyed-locus-131072-times.json", 30.0 * 131072},
    {ORVANE_SOURCE_DIR "/bench/scenes/keyed-locus-1966080-times.json", 30.0 * 65536},
    {ORVANE_SOURCE_DIR "/bench/scenes/repeater-over-keyed-locus-196608-times.json", 30.0 * 196608},
    {ORVANE_SOURCE_DIR "/bench/scenes/repeater-over-keyed-locus-262144-times.json", 30.0 * 262144},
    {ORVANE_SOURCE_DIR "/bench/scenes/repeater-over-evenly-spaced-locus-102632-times.json", 10.0 * 102632},
    {ORVANE_SOURCE_DIR "/bench/scenes/repeater-over-evenly-spaced-locus-102633-times.json", 10.0 * 102633},
    {ORVANE_SOURCE_DIR "/bench/scenes/repeater-over-evenly-spaced-locus-206444-times-over-1.8-s.json", 3.0 * 206444},
    {ORVANE_SOURCE_DIR "/bench/scenes/repeater-over-evenly-spaced-locus-206444-times-over-1.822834270891789-s.json",
     3.0 * 206444},
};

void BM_StreamCacheWalk(benchmark::State& state) {
    const Walk& walk = kWalks[state.range(0)];
    SceneTesting::SceneRun run(Render::loadScene(walk.scene), 1);
    const std::string scene = walk.scene;
    state.SetLabel(scene.substr(scene.rfind('/') + 1));
    for (auto _ : state) {
        if (run.render().err != PF_Err_NONE) throw std::runtime_error("render failed");
    }
    state.counters["s_per_sprite"] =
        benchmark::Counter(walk.sprites, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_StreamCacheWalk)
    ->ArgNames({"walk"})
    ->DenseRange(0, int(std::size(kWalks)) - 1)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
