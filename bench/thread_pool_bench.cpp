// One run of the simulated host's worker pool with nothing to do, one piece per thread: what a drawer pays to split
// a shape into bands. Reports the worker wake-ups per run (none with one thread).
#include <benchmark/benchmark.h>

#include "sim/thread_pool.h"

namespace {

void BM_EmptyPoolRun(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    Sim::ThreadPool pool(threads);
    for (auto _ : state) pool.run(threads, [](int, int) {});
    state.counters["wakes/run"] = static_cast<double>(pool.workerWakes()) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_EmptyPoolRun)->ArgName("threads")->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();
