// A whole frame of the Molecules effect at 1920 x 1080 through the simulated host: two
// molecules of Circle atoms, one repeated along its own past, with motion blur, on one
// thread and on all of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench_threads.h"
#include "render/scene/scene.h"
#include "render/scene/scene_build.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"

namespace {

// The four effects run in this order on one solid layer. Molecule 1 has a filled circle keyframed
// from x 240 to 1680 over 2 s and repeated six times with a 0.12 s delay, plus a stroked circle on
// the same path. Molecule 2 is a single still faded circle. Molecules draws every molecule with
// eight motion-blur samples.
const char* const kScene = R"json({
  "composition": {"width": 1920, "height": 1080, "frameRate": 30, "duration": 4},
  "layers": [
    {"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
     "effects": [
       {"matchName": "OrvaneCircleAtom",
        "params": {"Molecule ID": "Molecule 1", "Size": 270, "Fill Color": [1, 0.55, 0.1],
                   "Position": [{"t": 0, "v": [240, 540]}, {"t": 2, "v": [1680, 540]}],
                   "Repeater Type": "Point", "Number X": 6, "Delay(sec)": 0.12}},
       {"matchName": "OrvaneCircleAtom",
        "params": {"Molecule ID": "Molecule 1", "Size": 120, "Fill/Stroke": "Stroke", "Stroke Color": [1, 1, 1],
                   "Stroke Width": 18, "Position": [{"t": 0, "v": [240, 540]}, {"t": 2, "v": [1680, 540]}]}},
       {"matchName": "OrvaneCircleAtom",
        "params": {"Molecule ID": "Molecule 2", "Type": "Faded", "Size": 660, "Fill Color": [0.2, 0.6, 1],
                   "Position": [960, 330]}},
       {"matchName": "OrvaneMolecules",
        "params": {"All Molecules": true, "65": "On", "Motion Blur Samples": 8}}
     ]}
  ]
})json";

// state.range(0) is the host's thread count and state.range(1) is a Sim::BitDepth carried as an
// int; both are fixed by the registration at the end of the file.
void moleculesFrame(benchmark::State& state) {
    Sim::HostSettings settings;
    settings.threadCount = static_cast<int>(state.range(0));
    Sim::Host host(settings);
    std::string error;
    auto plugin = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
    if (!plugin) {
        state.SkipWithError(error.c_str());
        return;
    }
    Sim::Driver driver(host);
    Sim::Project project;
    // The project is built once, outside the timed loop, resolving each matchName in the scene
    // through the loaded plugin. It is built at eight bits; each iteration then renders at the
    // depth from state.range(1). layers.front() is the scene's only layer, Molecules.
    const auto layers = Render::buildProject(
        Render::parseScene(kScene), Sim::BitDepth::Eight,
        [&](const std::string& name) -> const Sim::EffectType* { return plugin->find(name); }, driver, project);
    for (auto _ : state) {
        // The render is at t = 1 s, halfway through the 0 to 2 s keyframes, so the repeats trail
        // the moving circle. DoNotOptimize keeps the output, so the render cannot be dropped as
        // unused.
        const Sim::RenderResult result = driver.render(*layers.front(), 1.0, static_cast<Sim::BitDepth>(state.range(1)));
        if (result.err != PF_Err_NONE) state.SkipWithError("render failed");
        benchmark::DoNotOptimize(result.output);
    }
}

using BenchThreads::kAllThreads;

}  // namespace

// Four cases: one thread and every host thread, each at eight bits and at float.
BENCHMARK(moleculesFrame)
    ->ArgNames({"threads", "depth"})
    ->Args({1, static_cast<int>(Sim::BitDepth::Eight)})
    ->Args({kAllThreads, static_cast<int>(Sim::BitDepth::Eight)})
    ->Args({1, static_cast<int>(Sim::BitDepth::Float)})
    ->Args({kAllThreads, static_cast<int>(Sim::BitDepth::Float)})
    ->Unit(benchmark::kMillisecond);
