// How soon a render stops once the user aborts, in the scenes whose loops run longest between polls: a Path atom
// scaled up 1,000 times along a mask (millions of stroke samples, each a host call) and a Molecule Locus trail of
// 2,000 instances along a mask under a Molecule Transform of 2,000 copies. The abort is raised 0.3 s into the
// render, as `orvane-render --time-limit 0.3` raises it; the time measured runs from the request to the render's
// return. At 1 and 8 host threads.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "render/scene.h"
#include "support/scene_run.h"

namespace {

const char* const kScenes[] = {ORVANE_SOURCE_DIR "/bench/scenes/path-scale-100000.json",
                               ORVANE_SOURCE_DIR "/bench/scenes/locus-2000-transform-2000.json"};

constexpr std::chrono::milliseconds kAbortAfter(300);

void BM_AbortLatency(benchmark::State& state) {
    SceneTesting::SceneRun run(Render::loadScene(kScenes[state.range(0)]), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        run.host.faults().cancelAbort();
        std::chrono::steady_clock::time_point requested;
        std::thread user([&] {
            std::this_thread::sleep_for(kAbortAfter);
            requested = std::chrono::steady_clock::now();
            run.host.faults().triggerAbort();
        });
        const PF_Err err = run.render().err;
        const auto returned = std::chrono::steady_clock::now();
        user.join();
        if (err != PF_Interrupt_CANCEL) {
            state.SkipWithError("the render was not stopped by the abort");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(returned - requested).count());
    }
}

}  // namespace

BENCHMARK(BM_AbortLatency)
    ->ArgNames({"scene", "threads"})
    ->ArgsProduct({{0, 1}, {1, 8}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
