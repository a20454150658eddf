// One Sprite-mode frame of a Molecule Transporter at 640 x 360 through the simulated host: 100
// molecules a second living 2 s, carried from a disk to a ring, at 1 s and at 60 s. Every frame
// simulates the births from time 0, so the later frame pays for 1800 simulated frames; with an
// animated "Number[/sec]" and "Scatter X" every simulated frame also reads the host.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Atom/CircleAtomParams.h"
#include "Common/MoleculesParams.h"
#include "Sprite/MoleculeTransporterParams.h"
#include "Sprite/TransporterParams.h"
#include "sim/driver.h"
#include "sim/host.h"
#include "sim/plugin_file.h"

namespace {

namespace TransporterParam = SpriteTransporter::Param;
namespace Block = Common::TransporterBlock;

void transporterFrame(benchmark::State& state) {
    const double time = double(state.range(0));
    const bool animated = state.range(1) != 0;
    Sim::Host host;
    std::string error;
    auto plugin = Sim::PluginFile::load(host, ORVANE_PLUGIN, &error);
    if (!plugin) {
        state.SkipWithError(error.c_str());
        return;
    }
    Sim::Driver driver(host);
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(640, 360, 30, 1, 120.0);
    Sim::Layer& layer = comp.addSolidLayer("Molecules", {0, 0, 0, 0});
    Sim::EffectInstance* circle = nullptr;
    Sim::EffectInstance* transporter = nullptr;
    Sim::EffectInstance* molecules = nullptr;
    if (driver.applyEffect(layer, *plugin->find("OrvaneCircleAtom"), &circle) != PF_Err_NONE ||
        driver.applyEffect(layer, *plugin->find("OrvaneMoleculeTransporter"), &transporter) != PF_Err_NONE ||
        driver.applyEffect(layer, *plugin->find("OrvaneMolecules"), &molecules) != PF_Err_NONE) {
        state.SkipWithError("an effect was refused");
        return;
    }
    circle->param(CircleAtom::Param::kSize).value.setConstant({8});
    const auto set = [&](int index, std::vector<double> value) {
        transporter->param(index).value.setConstant(std::move(value));
    };
    set(TransporterParam::kSlots.position(0, Common::MoleculeSlotField::kLife), {2.0});
    set(TransporterParam::kEmitterPosition, {130, 180});
    set(TransporterParam::kEmitterBase + Block::kType, {double(Common::TransporterType::kDisk)});
    set(TransporterParam::kCollectorPosition, {520, 180});
    set(TransporterParam::kCollectorBase + Block::kType, {double(Common::TransporterType::kRing)});
    set(TransporterParam::kScatterY, {10});
    if (animated) {
        transporter->param(TransporterParam::kNumber).value.setKeyframes({{0.0, {50.0}}, {120.0, {150.0}}});
        transporter->param(TransporterParam::kScatterX).value.setKeyframes({{0.0, {0.0}}, {120.0, {40.0}}});
    }
    molecules->param(Molecules::kParamMode).value.setConstant({double(Molecules::kModeSprite)});
    molecules->param(Molecules::kParamAllMolecules).value.setConstant({1});
    for (auto _ : state) {
        const Sim::RenderResult result = driver.render(layer, time, Sim::BitDepth::Eight);
        if (result.err != PF_Err_NONE) state.SkipWithError("render failed");
        benchmark::DoNotOptimize(result.output);
    }
}

}  // namespace

BENCHMARK(transporterFrame)
    ->ArgNames({"seconds", "animated"})
    ->Args({1, 0})
    ->Args({60, 0})
    ->Args({1, 1})
    ->Args({60, 1})
    ->Unit(benchmark::kMillisecond);
