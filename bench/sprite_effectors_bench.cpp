// Each sprite effector on 100,000 sprites through the simulated host, on one thread and on all
// of them: the element effect of the plug-in file carries the parameters, and its effector
// object changes a fresh copy of the list per iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "SpriteEffector/NoiseField.h"
#include "SpriteEffector/SpriteDistortion.h"
#include "SpriteEffector/SpriteEffector.h"
#include "SpriteEffector/SpriteMap.h"
#include "SpriteEffector/SpriteTransitionEffector.h"
#include "bench_threads.h"
#include "sim/command_scope.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"

namespace {

// 100,000 sprites, laid out by spriteGrid as 400 columns by 250 rows.
constexpr int kSprites = 100000;
constexpr int kEffectorsWidth = 1920, kEffectorsHeight = 1080;

// One parameter of the element effect, set to a constant before the effector is made: the
// parameter's index and the value handed to setConstant.
struct Setting {
    int index;
    std::vector<double> value;
};

// Sprite i is at column i % 400 and row i / 400. x steps by 1920 / 400 = 4.8 and y by 1080 / 250 =
// 4.32, so sprite 401 is at (4.8, 4.32) and the last row sits at y 1075.68. The birth position
// equals the position, z is 0, and the molecule index cycles through 0 to 9.
std::vector<Common::Sprite> spriteGrid() {
    std::vector<Common::Sprite> sprites(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        Common::Sprite& s = sprites[i];
        s.position =
            s.birthPosition = {double(i % 400) * kEffectorsWidth / 400, double(i / 400) * kEffectorsHeight / 250, 0};
        s.moleculeIndex = i % 10;
    }
    return sprites;
}

// The host has state.range(0) threads, and the element effect named matchName is applied to a
// solid layer. After the settings, a command scope for that effect and layer provides the in-data
// from which the handle, the static parameters and the effector are built. Only the effect call on
// a copy of the grid is timed.
template <typename Effector>
void runEffector(benchmark::State& state, const char* matchName, const std::vector<Setting>& settings) {
    Sim::HostSettings hostSettings;
    hostSettings.threadCount = static_cast<int>(state.range(0));
    Sim::Host host(hostSettings);
    std::string error;
    auto plugin = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
    if (!plugin) {
        state.SkipWithError(error.c_str());
        return;
    }
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(kEffectorsWidth, kEffectorsHeight);
    Sim::Layer& layer = comp.addSolidLayer("Sprites", {1, 0.8, 0.4, 0.2});
    Sim::EffectInstance* element = nullptr;
    if (Sim::Driver(host).applyEffect(layer, *plugin->find(matchName), &element) != PF_Err_NONE) {
        state.SkipWithError("no element");
        return;
    }
    for (const Setting& s : settings) element->param(s.index).value.setConstant(s.value);
    Sim::CommandSetup setup;
    setup.effect = element;
    setup.layer = &layer;
    setup.timeScale = comp.timeScale();
    {
        Sim::CommandScope scope(host, setup);
        AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
        auto handle = std::make_shared<Orvane::EffectHandle>(1, scope.inData(), suites);
        handle->init();
        Common::StaticParameters sp;
        // The effector gets the same thread count the host was built with, so the one-thread and
        // all-threads cases differ in both.
        sp.threadCount = hostSettings.threadCount;
        sp.layerCentre = {kEffectorsWidth * 0.5, kEffectorsHeight * 0.5};
        // The effect's own layer is written into sp.layer, which the map entry below refers to.
        suites.PFInterfaceSuite1()->AEGP_GetEffectLayer(scope.inData()->effect_ref, &sp.layer);
        sp.maps[0] = {true, 0.0, 4.0, kEffectorsWidth, kEffectorsHeight};  // the element's own layer (parameter 0)
        Effector effector(1, scope.inData(), suites, handle);
        if (effector.init() != 0) state.SkipWithError("init failed");
        const std::vector<Common::Sprite> sprites = spriteGrid();
        for (auto _ : state) {
            // Each iteration starts from the untouched grid, because the effector changes the list
            // in place. Copying the 100,000 sprites is inside the timed region.
            std::vector<Common::Sprite> copy = sprites;
            // Each effector is applied at t = 0.5 s.
            if (effector.effect(0.5, sp, copy) != 0) state.SkipWithError("effect failed");
            benchmark::DoNotOptimize(copy.data());
        }
    }
}

void effector(benchmark::State& state) {
    using namespace SpriteEffector::Param;
    runEffector<Common::SpriteEffector>(state, "OrvaneMoleculeEffector",
                                        {{kZoneFirst, {5}}, {kX, {40}}, {kR, {20}}, {kScale, {150}}, {kHue, {30}},
                                         {kOrientationX, {20}}, {kColorOpacity, {50}}});
}

void noiseField(benchmark::State& state) {
    using namespace NoiseField::Param;
    // Each direction setting targets the parameter one past its group's index.
    runEffector<Common::NoiseField>(state, "OrvaneNoiseField",
                                    {{kXDirection + 1, {40}}, {kYDirection + 1, {40}}, {kScaleDirection + 1, {50}},
                                     {kHueDirection + 1, {30}}, {kEvolution, {0.5}}});
}

void transitionEffector(benchmark::State& state) {
    using namespace SpriteTransitionEffector::Param;
    runEffector<Common::SpriteTransitionEffector>(state, "OrvaneMoleculeTransEffector",
                                                  {{kZoneRadius, {600}}, {kZoneFalloff, {200}}, {kX, {40}},
                                                   {kOpacity, {50}}});
}

void distortion(benchmark::State& state) {
    using namespace SpriteDistortion::Param;
    runEffector<Common::SpriteDistortion>(state, "OrvaneMoleculeDistortion",
                                          {{kDistortionType, {3}}, {kWaveType, {2}}, {kWaveHeight, {50}}});
}

void map(benchmark::State& state) {
    using namespace SpriteMap::Param;
    // The X and opacity groups are set through offsets 1 and 3 from their group's index.
    runEffector<Common::SpriteMap>(state, "OrvaneMoleculeMap",
                                   {{kXGroup + 1, {1}}, {kXGroup + 3, {40}}, {kOpacityGroup + 1, {1}}});
}

using BenchThreads::kAllThreads;

}  // namespace

// Each effector runs on one thread and on every host thread, reported in milliseconds.
BENCHMARK(effector)->ArgNames({"threads"})->Arg(1)->Arg(kAllThreads)->Unit(benchmark::kMillisecond);
BENCHMARK(noiseField)->ArgNames({"threads"})->Arg(1)->Arg(kAllThreads)->Unit(benchmark::kMillisecond);
BENCHMARK(transitionEffector)->ArgNames({"threads"})->Arg(1)->Arg(kAllThreads)->Unit(benchmark::kMillisecond);
BENCHMARK(distortion)->ArgNames({"threads"})->Arg(1)->Arg(kAllThreads)->Unit(benchmark::kMillisecond);
BENCHMARK(map)->ArgNames({"threads"})->Arg(1)->Arg(kAllThreads)->Unit(benchmark::kMillisecond);
