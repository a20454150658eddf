// A Circle atom on a Locus of one sprite, drawn by Molecules, through the simulated host at large frame sizes: with
// the three effects alone, and with seven effectors between that change nothing here. Each passes its layer through
// with the host's copy, so ten effects should cost the three and seven copies, at any size and depth. One frame per
// iteration on a host of 2 threads, the effect render alone, after a first frame (as the frames of a range after
// the first: the host's pool has the last frame's output to give).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "render/scene/scene.h"
#include "support/scene_run.h"

namespace {

const int kSides[][2] = {{1920, 1080}, {3840, 2160}, {4096, 4096}, {5792, 5792}};

const char* const kChain = R"({"matchName": "OrvaneMoleculeEffector"}, {"matchName": "OrvaneNoiseField"},
    {"matchName": "OrvaneMoleculeTransEffector"}, {"matchName": "OrvaneMoleculeDistortion"},
    {"matchName": "OrvaneMoleculeMap"}, {"matchName": "OrvaneMoleculeEffector"}, {"matchName": "OrvaneNoiseField"}, )";

std::string chainScene(int width, int height, bool tenEffects, int bits) {
    return R"({"composition": {"width": )" + std::to_string(width) + R"(, "height": )" + std::to_string(height) +
           R"(, "frameRate": 30, "duration": 4}, "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
           "effects": [{"matchName": "OrvaneCircleAtom", "params": {"Molecule ID": "Molecule 1", "Size": 4}},
                       {"matchName": "OrvaneMoleculeLocus", "params": {"Molecule ID": "Molecule 1", "Number": 1}}, )" +
           (tenEffects ? kChain : "") +
           R"({"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": "Sprite"}}]}],
           "render": {"layer": 0, "time": 1, "bpc": )" +
           std::to_string(bits) + "}}";
}

void BM_EffectChain(benchmark::State& state) {
    const int* side = kSides[state.range(1)];
    SceneTesting::SceneRun run(Render::parseScene(chainScene(side[0], side[1], state.range(0) == 10,
                                                             static_cast<int>(state.range(2)))),
                               2);
    const auto render = [&run] {
        if (run.render().err != PF_Err_NONE) throw std::runtime_error("render failed");
    };
    render();
    for (auto _ : state) render();
    state.counters["megapixels"] = side[0] * double(side[1]) / 1e6;
}

void chainArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"effects", "size", "bits"})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
    for (int bits : {8, 16, 32})
        for (int size = 0; size < 4; ++size)
            for (int effects : {3, 10}) b->Args({effects, size, bits});
}

}  // namespace

BENCHMARK(BM_EffectChain)->Apply(chainArgs);
