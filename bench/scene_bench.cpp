// The shared example scenes at 1920 x 1080 through the simulated host, as orvane-render renders them: scene A
// (1,000 small circle sprites) and scene B (80 large filled, stroked and faded circles with motion blur). Each
// at 1 and 8 threads: the effect render alone, and the whole frame (render, background, PNG file); at 1 thread
// also the background composite and the PNG encoding alone, at the scene's 8 bits and at 16.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "render/run/background.h"
#include "render/image/png_io.h"
#include "render/scene/scene.h"
#include "sim/thread_pool.h"
#include "support/scene_run.h"

namespace {

const char* const kScenes[] = {ORVANE_SOURCE_DIR "/bench/scenes/small-sprites-1000.json",
                               ORVANE_SOURCE_DIR "/bench/scenes/large-shapes-80.json"};

// The scene's project on a host of `threads` threads, ready to render its frame; `bits` per channel instead of the
// scene's when not 0.
SceneTesting::SceneRun sceneRun(int scene, int threads, int bits) {
    Render::Scene spec = Render::loadScene(kScenes[scene]);
    if (bits) spec.render.bitsPerChannel = bits;
    return SceneTesting::SceneRun(std::move(spec), threads);
}

std::shared_ptr<Sim::World> render(SceneTesting::SceneRun& run) {
    const Sim::RenderResult result = run.render();
    if (result.err != PF_Err_NONE) throw std::runtime_error("render failed");
    return result.output;
}

enum class Part { EffectRender, WholeFrame, Background, PngEncode };

void BM_Scene(benchmark::State& state, Part part, int bits) {
    SceneTesting::SceneRun run = sceneRun(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), bits);
    const std::string path = "/tmp/orvane-scene-bench-" + std::to_string(state.range(0)) + ".png";
    const std::shared_ptr<Sim::World> frame = render(run);
    for (auto _ : state) {
        switch (part) {
            case Part::EffectRender: benchmark::DoNotOptimize(render(run)); break;
            case Part::WholeFrame: {
                const auto output = render(run);
                Render::putOverBackground(*output, run.spec.composition.background, &run.host.threads());
                Render::writePng(path, *output, Render::kFastPngLevel, &run.host.threads());
                break;
            }
            case Part::Background: {
                state.PauseTiming();
                Sim::World copy = *frame;
                state.ResumeTiming();
                Render::putOverBackground(copy, run.spec.composition.background, &run.host.threads());
                break;
            }
            case Part::PngEncode: Render::writePng(path, *frame); break;
        }
    }
    std::remove(path.c_str());
}

void sceneArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"scene", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
    for (int scene : {0, 1}) {
        for (int threads : {1, 8}) b->Args({scene, threads});
    }
}

void oneThreadArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"scene", "threads"})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK_CAPTURE(BM_Scene, EffectRender, Part::EffectRender, 0)->Apply(sceneArgs);
BENCHMARK_CAPTURE(BM_Scene, WholeFrame, Part::WholeFrame, 0)->Apply(sceneArgs);
BENCHMARK_CAPTURE(BM_Scene, Background, Part::Background, 0)->Apply(oneThreadArgs);
BENCHMARK_CAPTURE(BM_Scene, PngEncode, Part::PngEncode, 0)->Apply(oneThreadArgs);
BENCHMARK_CAPTURE(BM_Scene, Background16, Part::Background, 16)->Apply(oneThreadArgs);
BENCHMARK_CAPTURE(BM_Scene, PngEncode16, Part::PngEncode, 16)->Apply(oneThreadArgs);
