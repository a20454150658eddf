// Soft-edged polygons, flat and on a tilted sprite plane, and the soft-edged circle on the plane: one large shape
// per frame at every depth, on one thread and on all. Cairo draws no power-curve fade, so there is no reference;
// compare with BM_CircleFaded, the flat soft circle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <thread>

#include "Drawer/FadedCircleTextureDrawer.h"
#include "Drawer/FadedPolygonDrawer.h"
#include "Drawer/FadedPolygonTextureDrawer.h"
#include "drawer_bench_common.h"
#include "drawer_texture_bench_common.h"

namespace {

using DrawerBench::BenchHost;
using DrawerBench::bpcOf;

Drawer::PolygonDrawerParameters softPolygon(Drawer::Vector center, double size) {
    Drawer::PolygonDrawerParameters p;
    p.center = center;
    p.size = size;
    p.vertexCount = 7;
    p.startAngle = 0.2;
    p.holeRatio = 0.3;
    p.fadePower = 1.5;
    p.opacity = 0.8;
    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.4f, 0.2f);
    return p;
}

void BM_FadedPolygon(benchmark::State& state, Sim::BitDepth depth) {
    BenchHost& bench = BenchHost::get();
    const bool allThreads = state.range(0) != 0;
    bench.host.setThreadCount(allThreads ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1);
    Sim::World world(DrawerBench::kWidth, DrawerBench::kHeight, depth);
    const Drawer::PolygonDrawerParameters params = softPolygon({960.3, 540.6}, 1000);
    for (auto _ : state) {
        state.PauseTiming();
        DrawerBench::clearWorld(world);
        Drawer::PolygonDrawerParameters call = params;
        call.threadCount = allThreads ? 1 : DrawerBench::kOneThread;
        state.ResumeTiming();
        if (Drawer::FadedPolygonDrawer::execute(bench.scope.inData(), bench.suites, bpcOf(depth), nullptr,
                                                world.def(), &call)) {
            state.SkipWithError("drawer failed");
        }
    }
}

const bool registered = [] {
    for (const auto& [depth, depthName] : DrawerBench::kDepths) {
        const std::string name = std::string("BM_FadedPolygon/") + depthName;
        benchmark::RegisterBenchmark(name.c_str(), BM_FadedPolygon, depth)
            ->ArgName("allThreads")
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    // Plane coordinates about the sprite's position.
    DrawerBench::registerTextureLeaf<Drawer::FadedPolygonTextureDrawer>("BM_FadedPolygonTexture",
                                                                        softPolygon({0, 0}, 700));
    Drawer::CircleDrawerParameters disc;
    disc.size = 700;
    disc.holeRatio = 0.3;
    disc.fadePower = 1.5;
    disc.opacity = 0.8;
    disc.fillColor = Orvane::Color<float>(1, 0.9f, 0.4f, 0.2f);
    DrawerBench::registerTextureLeaf<Drawer::FadedCircleTextureDrawer>("BM_FadedCircleTexture", disc);
    return true;
}();

}  // namespace
