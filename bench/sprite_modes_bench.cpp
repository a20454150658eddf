// The three sprite modes at 1920 x 1080 through the simulated host: 10,000 sprites (a grid
// of 100 x 100 from the test generator standing in for the Point element) of one Circle
// molecule, on one thread and on all of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Atom/CircleAtomParams.h"
#include "Common/MoleculesParams.h"
#include "bench_threads.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"
#include "support/test_generator_params.h"

namespace {

// kSide by kSide is 100 x 100 = 10,000 sprites.
constexpr int kSpritesWidth = 1920, kSpritesHeight = 1080, kSide = 100;

// state.range(0) is the Molecules mode and state.range(1) the host's thread count.
void spriteModeFrame(benchmark::State& state) {
    Sim::HostSettings settings;
    settings.threadCount = static_cast<int>(state.range(1));
    Sim::Host host(settings);
    auto& services = host.projectServices();
    const double stepX = double(kSpritesWidth) / kSide, stepY = double(kSpritesHeight) / kSide;
    const AEGP_InstalledEffectKey point = services.installStandIn(
        "OrvaneMoleculePoint",
        TestSupport::testGeneratorParams(1, stepX * 0.5, stepY * 0.5, 0, kSide, kSide, stepX, stepY));
    std::string error;
    auto plugin = Sim::PluginFile::load(host, ORVANE_STAND_IN_PLUGIN, &error);
    if (!plugin) {
        state.SkipWithError(error.c_str());
        return;
    }
    Sim::Driver driver(host);
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(kSpritesWidth, kSpritesHeight);
    Sim::Layer& layer = comp.addSolidLayer("Sprites", {0, 0, 0, 0});
    Sim::EffectInstance* circle = nullptr;
    Sim::EffectInstance* molecules = nullptr;
    if (driver.applyEffect(layer, *plugin->find("OrvaneCircleAtom"), &circle) != PF_Err_NONE) {
        state.SkipWithError("no circle");
        return;
    }
    circle->param(CircleAtom::Param::kPosition).value.setConstant({kSpritesWidth * 0.5, kSpritesHeight * 0.5});
    circle->param(CircleAtom::Param::kSize).value.setConstant({8});
    // Switched off, so the host does not render the stand-in; the Molecules effect reads it anyway.
    services.applyStandIn(layer, *services.installed(point)).active = false;
    if (driver.applyEffect(layer, *plugin->find("OrvaneMolecules"), &molecules) != PF_Err_NONE) {
        state.SkipWithError("no Molecules");
        return;
    }
    // The mode comes from the case, and kParamActiveOnly is set to 0.
    molecules->param(Molecules::kParamMode).value.setConstant({double(state.range(0))});
    molecules->param(Molecules::kParamActiveOnly).value.setConstant({0});
    for (auto _ : state) {
        // Every iteration renders the same frame at t = 0 and eight bits, so only the mode and the
        // thread count change the cost.
        const Sim::RenderResult result = driver.render(layer, 0.0, Sim::BitDepth::Eight);
        if (result.err != PF_Err_NONE) state.SkipWithError("render failed");
        benchmark::DoNotOptimize(result.output);
    }
}

using BenchThreads::kAllThreads;

}  // namespace

// Each of the three modes runs on one thread and on every host thread.
BENCHMARK(spriteModeFrame)
    ->ArgNames({"mode", "threads"})
    ->Args({Molecules::kModeSprite, 1})
    ->Args({Molecules::kModeSprite, kAllThreads})
    ->Args({Molecules::kModeSpriteZ, 1})
    ->Args({Molecules::kModeSpriteZ, kAllThreads})
    ->Args({Molecules::kModeTextureZ, 1})
    ->Args({Molecules::kModeTextureZ, kAllThreads})
    ->Unit(benchmark::kMillisecond);
