// Soft-edged polygons and lines, flat and on a tilted sprite plane, and the soft-edged circle on the plane: one large
// shape per frame at every depth, on one thread and on all. Cairo draws no power-curve fade, so there is no
// reference; compare with BM_CircleFaded, the flat soft circle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <thread>

#include "Drawer/FadedCircleTextureDrawer.h"
#include "Drawer/FadedLineCircleDrawer.h"
#include "Drawer/FadedLineCircleTextureDrawer.h"
#include "Drawer/FadedLinePolygonDrawer.h"
#include "Drawer/FadedLinePolygonTextureDrawer.h"
#include "Drawer/FadedLinePolylineDrawer.h"
#include "Drawer/FadedLinePolylineTextureDrawer.h"
#include "Drawer/FadedPolygonDrawer.h"
#include "Drawer/FadedPolygonTextureDrawer.h"
#include "drawer_bench_common.h"
#include "drawer_texture_bench_common.h"

namespace {

using DrawerBench::BenchHost;
using DrawerBench::bpcOf;

// The polygon block for the flat drawer and the plane one, which differ only in centre and size.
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

// One block for the circle, polygon and polyline line drawers; pointCount matches the five points
// listed.
Drawer::LineDrawerParameters softLine() {
    Drawer::LineDrawerParameters p;
    p.center = Drawer::Vector(960.3, 540.6);
    p.radius = 450;
    p.width = 60;
    p.sides = 7;
    p.startAngle = 0.2;
    p.length = 0.8;
    p.alignment = 0.3;
    p.pointCount = 5;
    p.points = {Drawer::Vector(200, 200), {700, 900}, {1100, 250}, {1500, 850}, {1750, 300}};
    p.innerThickness = 0.3;
    p.power = 1.5;
    p.opacity = 0.8;
    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.4f, 0.2f);
    return p;
}

// One frame of `shape` drawn by Drawer::execute, on one thread or all.
template <typename Drawer, typename P>
void BM_SoftShape(benchmark::State& state, P shape, Sim::BitDepth depth) {
    // The host is shared between runs, so each run sets its own thread count on it.
    BenchHost& bench = BenchHost::get();
    const bool allThreads = state.range(0) != 0;
    bench.host.setThreadCount(allThreads ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1);
    Sim::World world(DrawerBench::kWidth, DrawerBench::kHeight, depth);
    for (auto _ : state) {
        state.PauseTiming();
        DrawerBench::clearWorld(world);
        // A fresh copy each frame, so changes made by the call never reach the registered shape.
        P call = shape;
        call.threadCount = allThreads ? 1 : DrawerBench::kOneThread;
        state.ResumeTiming();
        // A non-zero result marks the run as failed instead of reporting a time.
        if (Drawer::execute(bench.scope.inData(), bench.suites, bpcOf(depth), nullptr, world.def(), &call)) {
            state.SkipWithError("drawer failed");
        }
    }
}

template <typename Drawer, typename P>
void registerSoftShape(const std::string& prefix, const P& shape) {
    // One benchmark per depth, named prefix/depth, each run with allThreads 0 and 1.
    for (const auto& [depth, depthName] : DrawerBench::kDepths) {
        const std::string name = prefix + "/" + depthName;
        benchmark::RegisterBenchmark(name.c_str(), BM_SoftShape<Drawer, P>, shape, depth)
            ->ArgName("allThreads")
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

// Runs during static initialisation, before the benchmark main reads the registry.
const bool softBenchmarksRegistered = [] {
    registerSoftShape<Drawer::FadedPolygonDrawer>("BM_FadedPolygon", softPolygon({960.3, 540.6}, 1000));
    registerSoftShape<Drawer::FadedLineCircleDrawer>("BM_FadedLineCircle", softLine());
    registerSoftShape<Drawer::FadedLinePolygonDrawer>("BM_FadedLinePolygon", softLine());
    registerSoftShape<Drawer::FadedLinePolylineDrawer>("BM_FadedLinePolyline", softLine());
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
    // Recentred on the plane's origin with a smaller radius to fit the tilted plane.
    Drawer::LineDrawerParameters line = softLine();
    line.center = Drawer::Vector();
    line.radius = 300;
    DrawerBench::registerTextureLeaf<Drawer::FadedLineCircleTextureDrawer>("BM_FadedLineCircleTexture", line);
    DrawerBench::registerTextureLeaf<Drawer::FadedLinePolygonTextureDrawer>("BM_FadedLinePolygonTexture", line);
    Drawer::LineDrawerParameters chain = softLine();
    // Moves the frame's points around the origin: (200, 200) becomes (−760, −340).
    for (Drawer::Vector& point : chain.points) point = point - Drawer::Vector(960, 540);
    DrawerBench::registerTextureLeaf<Drawer::FadedLinePolylineTextureDrawer>("BM_FadedLinePolylineTexture", chain);
    return true;
}();

}  // namespace
