// A stream's per-time cache alone (BoundedArchive of time bits to a value), one lookup a sprite and a filing of each
// time not found, as Infinite Time Resolution asks: the time per lookup (s_per_lookup) over evenly spaced times
//   - that never come back (16,777,216 times, the frame at the cache's bound: every lookup a miss),
//   - that go round 100,000 times 30 turns (all held after the first turn),
//   - that go round 200,000 times 10 turns (more than the cache holds).
// Each walk runs alone and beside the memory traffic of the sprites it makes (512 bytes written a lookup into a
// buffer far larger than the processor's caches), which evicts what the archive's tables do not touch often.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "BoundedArchive.h"

namespace {

struct ArchiveWalk {
    int times;
    int turns;
};

const ArchiveWalk kArchiveWalks[] = {{1 << 24, 1}, {100000, 30}, {200000, 10}};

constexpr std::size_t kSpriteBytes = 512;
constexpr std::size_t kTrafficBytes = std::size_t(256) << 20;

std::uint64_t timeBits(double t) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &t, sizeof bits);
    return bits;
}

void BM_ArchiveWalk(benchmark::State& state) {
    const ArchiveWalk walk = kArchiveWalks[state.range(0)];
    const bool traffic = state.range(1) != 0;
    std::vector<unsigned char> sprites(traffic ? kTrafficBytes : 0, 1);
    std::size_t at = 0;
    for (auto _ : state) {
        Common::BoundedArchive<std::uint64_t, double> archive;
        for (int turn = 0; turn < walk.turns; ++turn) {
            for (int k = 0; k < walk.times; ++k) {
                const double t = 1.0 - double(k) / walk.times;
                const std::uint64_t key = timeBits(t);
                if (const double* found = archive.find(key)) {
                    benchmark::DoNotOptimize(*found);
                } else {
                    archive.fileNew(key, t);
                }
                if (traffic) {
                    std::memset(sprites.data() + at, int(k), kSpriteBytes);
                    at = (at + kSpriteBytes) % kTrafficBytes;
                }
            }
        }
        benchmark::DoNotOptimize(archive.entries());
    }
    state.counters["s_per_lookup"] = benchmark::Counter(double(walk.times) * walk.turns,
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ArchiveWalk)
    ->ArgNames({"walk", "traffic"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
