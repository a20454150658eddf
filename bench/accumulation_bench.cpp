// Motion-blur accumulation of a 1920 x 1080 frame at 8 bits and float: a fresh accumulation world, 8 samples (the
// "Motion Blur Samples" default) added and one bake, on all host threads. Reported as frames and sample megapixels
// per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "App/AccumulationWorld.h"
#include "drawer_bench_common.h"
#include "sim/world.h"

namespace {

using DrawerBench::BenchHost;
using DrawerBench::bpcOf;
using DrawerBench::kHeight;
using DrawerBench::kWidth;

constexpr int kSamples = 8;

void BM_AccumulateFrame(benchmark::State& state, Sim::BitDepth depth) {
    BenchHost& bench = BenchHost::get();
    bench.host.setThreadCount(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    Sim::World sample(kWidth, kHeight, depth);
    sample.fill({0.6, 0.9, 0.4, 0.2});
    Sim::World result(kWidth, kHeight, depth);
    for (auto _ : state) {
        Common::AccumulationWorld accumulation(bench.scope.inData(), bench.suites, bpcOf(depth), kWidth, kHeight);
        for (int i = 0; i < kSamples; ++i) benchmark::DoNotOptimize(accumulation.add(sample.def()));
        benchmark::DoNotOptimize(accumulation.bake(result.def()));
        benchmark::ClobberMemory();
    }
    state.counters["sample_megapixels"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSamples * kWidth * kHeight / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_AccumulateFrame, 8bit, Sim::BitDepth::Eight)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_AccumulateFrame, float, Sim::BitDepth::Float)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
