// Circle drawers at 1920 x 1080: every leaf at the three depths on one thread and on all host threads, and two
// fixed 8-bit workloads measured against a reference fill of the same circles by Cairo in the same run:
//   Opaque:      10,000 opaque circles of radius 2..20;
//   Translucent:  1,000 circles of opacity 0.5 and radius 20..100;
// random in the frame from a fixed seed, one thread, each frame starting transparent. Reported as milliseconds
// per frame, covered megapixels per second and, for the drawers, the ratio of their time to Cairo's.
#include <cairo.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Drawer/CircleDrawer.h"
#include "Drawer/FadedCircleDrawer.h"
#include "drawer_bench_common.h"
#include "sim/world.h"
#include "support/test_numbers.h"

namespace {

using DrawerBench::BenchHost;
using DrawerBench::bpcOf;
using DrawerBench::clearWorld;
using DrawerBench::kHeight;
using DrawerBench::kOneThread;
using DrawerBench::kWidth;

using TestSupport::kPi;

// ---- every leaf, one large shape per frame ----

using Leaf = DrawerBench::CircleLeaf;

Drawer::CircleDrawerParameters leafShape(Leaf leaf) {
    Drawer::CircleDrawerParameters p = DrawerBench::circleLeafShape(leaf, 1000);
    p.center = Drawer::Vector(960.3, 540.6);
    p.fadePower = 1.5;
    return p;
}

void BM_CircleLeaf(benchmark::State& state, Leaf leaf, Sim::BitDepth depth) {
    BenchHost& bench = BenchHost::get();
    const bool allThreads = state.range(0) != 0;
    bench.host.setThreadCount(allThreads ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1);
    Sim::World world(kWidth, kHeight, depth);
    Drawer::CircleDrawerParameters params = leafShape(leaf);
    for (auto _ : state) {
        state.PauseTiming();
        clearWorld(world);
        Drawer::CircleDrawerParameters call = params;
        call.threadCount = allThreads ? 1 : kOneThread;
        state.ResumeTiming();
        const PF_Err err =
            leaf == Leaf::Faded
                ? Drawer::FadedCircleDrawer::execute(bench.scope.inData(), bench.suites, bpcOf(depth), nullptr,
                                                     world.def(), &call)
                : Drawer::CircleDrawer::execute(bench.scope.inData(), bench.suites, bpcOf(depth), nullptr,
                                                world.def(), &call);
        if (err) state.SkipWithError("drawer failed");
    }
    state.counters["Mpix/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kPi * 500.0 * 500.0 / 1e6,
                                                  benchmark::Counter::kIsRate);
}

// ---- the fixed workloads against Cairo ----

struct Circle {
    double x, y, radius;
    float red, green, blue;
};

struct Workload {
    std::vector<Circle> circles;
    double opacity;
    double coveredPixels;
};

Workload makeWorkload(int count, double minRadius, double maxRadius, double opacity, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0.0, kWidth), y(0.0, kHeight), radius(minRadius, maxRadius);
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    Workload workload{{}, opacity, 0.0};
    for (int i = 0; i < count; ++i) {
        const Circle c{x(random), y(random), radius(random), channel(random), channel(random), channel(random)};
        workload.circles.push_back(c);
        workload.coveredPixels += kPi * c.radius * c.radius;
    }
    return workload;
}

const Workload& opaqueWorkload() {
    static const Workload workload = makeWorkload(10000, 2.0, 20.0, 1.0, 20240611u);
    return workload;
}

const Workload& translucentWorkload() {
    static const Workload workload = makeWorkload(1000, 20.0, 100.0, 0.5, 20240612u);
    return workload;
}

void drawWithOrvane(const Workload& workload, Sim::World& world, Drawer::CircleDrawerParameters& params) {
    BenchHost& bench = BenchHost::get();
    clearWorld(world);
    for (const Circle& c : workload.circles) {
        params.threadCount = kOneThread;
        params.center = Drawer::Vector(c.x, c.y);
        params.size = 2.0 * c.radius;
        params.opacity = workload.opacity;
        params.fillColor = Orvane::Color<float>(1.0f, c.red, c.green, c.blue);
        Drawer::CircleDrawer::execute(bench.scope.inData(), bench.suites, bpcOf(world.depth()), nullptr, world.def(),
                                      &params);
    }
}

// Cairo composites over what is drawn and samples pixel centres at +0.5: the circles go in reverse order and
// shifted by half a pixel, so that both draw the same picture.
void drawWithCairo(const Workload& workload, cairo_surface_t* surface) {
    std::memset(cairo_image_surface_get_data(surface), 0,
                static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * kHeight);
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    for (auto it = workload.circles.rbegin(); it != workload.circles.rend(); ++it) {
        cairo_set_source_rgba(cr, it->red, it->green, it->blue, workload.opacity);
        cairo_arc(cr, it->x + 0.5, it->y + 0.5, it->radius, 0.0, 2.0 * kPi);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

// Cairo's time per frame in milliseconds, measured once per workload in this run (median of 15 frames).
double cairoMilliseconds(const Workload& workload) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    const double median = DrawerBench::medianMilliseconds([&] { drawWithCairo(workload, surface); });
    cairo_surface_destroy(surface);
    return median;
}

// Milliseconds per frame (wall clock of the frames alone) and covered megapixels per second.
void reportFrames(benchmark::State& state, const Workload& workload, double elapsedMs) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["ms/frame"] = elapsedMs / frames;
    state.counters["Mpix/s"] = workload.coveredPixels * frames / (elapsedMs * 1e3);
}

void BM_CairoWorkload(benchmark::State& state, const Workload& workload) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    double elapsedMs = 0.0;
    for (auto _ : state) {
        elapsedMs += DrawerBench::timeFrame([&] { drawWithCairo(workload, surface); });
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_surface_destroy(surface);
    reportFrames(state, workload, elapsedMs);
}

// The drawer at any depth against Cairo's 8-bit time.
void BM_CircleWorkload(benchmark::State& state, const Workload& workload, Sim::BitDepth depth) {
    const double cairoMs = cairoMilliseconds(workload);
    Sim::World world(kWidth, kHeight, depth);
    Drawer::CircleDrawerParameters params;
    double elapsedMs = 0.0;
    for (auto _ : state) {
        elapsedMs += DrawerBench::timeFrame([&] { drawWithOrvane(workload, world, params); });
        benchmark::DoNotOptimize(world.def()->data);
    }
    reportFrames(state, workload, elapsedMs);
    state.counters["cairo_ms/frame"] = cairoMs;
    state.counters["ratio_to_cairo"] = elapsedMs / static_cast<double>(state.iterations()) / cairoMs;
}

// ---- registration ----

void registerLeaf(Leaf leaf, const char* leafName) {
    for (const auto& [depth, depthName] : DrawerBench::kDepths) {
        const std::string name = std::string("BM_Circle") + leafName + "/" + depthName;
        benchmark::RegisterBenchmark(name.c_str(), BM_CircleLeaf, leaf, depth)
            ->ArgName("allThreads")
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

void registerLeaves() {
    for (const auto& [leaf, leafName] : DrawerBench::kArcLeaves) registerLeaf(leaf, leafName);
    registerLeaf(Leaf::Faded, "Faded");
}

const bool circleBenchmarksRegistered = [] {
    registerLeaves();
    benchmark::RegisterBenchmark("BM_CairoOpaque10000", BM_CairoWorkload, std::cref(opaqueWorkload()))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CircleOpaque10000", BM_CircleWorkload, std::cref(opaqueWorkload()),
                                 Sim::BitDepth::Eight)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CairoTranslucent1000", BM_CairoWorkload, std::cref(translucentWorkload()))
        ->Unit(benchmark::kMillisecond);
    for (const auto& [depth, depthName] : DrawerBench::kDepths) {
        const std::string name = std::string("BM_CircleTranslucent1000/") + depthName;
        benchmark::RegisterBenchmark(name.c_str(), BM_CircleWorkload, std::cref(translucentWorkload()), depth)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
