// The emitter generator's cost per frame at t = 1 s and t = 60 s: each call replays every
// birth since time 0, so the cost grows with the time. 100 births a second from a Point at
// 30 frames a second, with the velocities and a 2 s life; the element of the plug-in file
// carries the parameters.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AEGP_SuiteHandler.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/MoleculeEmitterParams.h"
#include "Sprite/SpriteEmitter.h"
#include "sim/command_scope.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"

namespace {

namespace Param = SpriteEmitter::Param;

void emitterFrame(benchmark::State& state) {
    const double time = double(state.range(0));
    Sim::Host host;
    std::string error;
    auto plugin = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
    if (!plugin) {
        state.SkipWithError(error.c_str());
        return;
    }
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(1920, 1080, 30);
    Sim::Layer& layer = comp.addSolidLayer("Emitter", {1, 0.8, 0.4, 0.2});
    Sim::EffectInstance* element = nullptr;
    if (Sim::Driver(host).applyEffect(layer, *plugin->find("OrvaneMoleculeEmitter"), &element) != PF_Err_NONE) {
        state.SkipWithError("no element");
        return;
    }
    element->param(Param::kBlock + Common::EmitterOffset::kType).value.setConstant({1.0});
    element->param(Param::kSlots.position(0, Common::MoleculeSlotField::kLife)).value.setConstant({2.0});
    element->param(Param::kVelocityX).value.setConstant({100.0});
    element->param(Param::kOmnidirectionalVelocity).value.setConstant({50.0});
    element->param(Param::kResistance).value.setConstant({20.0});
    Sim::CommandSetup setup;
    setup.effect = element;
    setup.layer = &layer;
    setup.timeScale = comp.timeScale();
    Sim::CommandScope scope(host, setup);
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    auto handle = std::make_shared<Orvane::EffectHandle>(1, scope.inData(), suites);
    handle->init();
    Common::StaticParameters sp;
    sp.moleculePresent.fill(true);
    SpriteEmitter::SpriteGenerator generator(1, scope.inData(), suites, {960, 540}, handle);
    if (generator.init() != 0) state.SkipWithError("init failed");
    std::size_t sprites = 0;
    for (auto _ : state) {
        Common::GeneratedSprites out;
        benchmark::DoNotOptimize(generator.generate(time, {}, sp, {}, out));
        sprites = out.size();
    }
    state.counters["sprites"] = double(sprites);
    state.counters["births"] = 100.0 * time;
}

BENCHMARK(emitterFrame)->Arg(1)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
