// Noise drawers at 1920 x 1080: a 1400 x 800 rectangle and a circle of radius 450 filled with five octaves of noise
// with a soft edge, at the three depths on one thread and on all host threads, flat and in perspective on the
// tilted sprite plane. Reported as milliseconds per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <thread>

#include "Drawer/NoiseDrawer.h"
#include "Drawer/NoiseTextureDrawer.h"
#include "drawer_bench_common.h"
#include "drawer_texture_bench_common.h"

namespace {

using DrawerBench::BenchHost;
using DrawerBench::bpcOf;

Drawer::NoiseDrawerParameters noiseShape(int shape, Drawer::Vector center) {
    Drawer::NoiseDrawerParameters p;
    p.shape = shape;
    p.center = center;
    p.width = 1400;
    p.height = 800;
    p.radius = 450;
    p.phase = 0.2;
    p.innerRadius = 0.7;
    p.fadePower = 1.5;
    p.octaves = 5;
    p.evolution = 0.1;  // the start blend: two fields per pixel
    p.noiseScaleX = 2.0;
    p.highlightColor = Orvane::Color<float>(1, 1, 0.9f, 0.5f);
    p.shadowColor = Orvane::Color<float>(1, 0.1f, 0.2f, 0.5f);
    p.shadowOpacity = 0.5;
    return p;
}

void BM_Noise(benchmark::State& state, int shape, Sim::BitDepth depth) {
    BenchHost& bench = BenchHost::get();
    const bool allThreads = state.range(0) != 0;
    bench.host.setThreadCount(allThreads ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1);
    Sim::World world(DrawerBench::kWidth, DrawerBench::kHeight, depth);
    const Drawer::NoiseDrawerParameters params =
        noiseShape(shape, Drawer::Vector(DrawerBench::kWidth / 2.0, DrawerBench::kHeight / 2.0));
    for (auto _ : state) {
        state.PauseTiming();
        DrawerBench::clearWorld(world);
        Drawer::NoiseDrawerParameters call = params;
        call.threadCount = allThreads ? 1 : DrawerBench::kOneThread;
        state.ResumeTiming();
        if (Drawer::NoiseDrawer::execute(bench.scope.inData(), bench.suites, bpcOf(depth), nullptr, world.def(),
                                         &call)) {
            state.SkipWithError("drawer failed");
        }
    }
}

const bool noiseBenchmarksRegistered = [] {
    for (const auto& [shape, shapeName] : {std::make_pair(1, "Rectangle"), std::make_pair(2, "Circle")}) {
        for (const auto& [depth, depthName] : DrawerBench::kDepths) {
            const std::string name = std::string("BM_Noise") + shapeName + "/" + depthName;
            benchmark::RegisterBenchmark(name.c_str(), BM_Noise, shape, depth)
                ->ArgName("allThreads")
                ->Arg(0)
                ->Arg(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        DrawerBench::registerTextureLeaf<Drawer::NoiseTextureDrawer>(std::string("BM_NoiseTexture") + shapeName,
                                                                     noiseShape(shape, Drawer::Vector()));
    }
    return true;
}();

}  // namespace
