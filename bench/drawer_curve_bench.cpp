// Curve strokes at 1920 x 1080: a long dashed Bezier curve drawn by every curve drawer at the three depths on
// one thread and on all host threads, in perspective on the tilted plane, and the same dashed stroke with round
// caps filled by Cairo as the reference (8 bits, one thread, each frame starting transparent), with the ratio
// of the drawer's time to Cairo's.
#include <cairo.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Drawer/CurveDrawer.h"
#include "Drawer/CurveTextureDrawer.h"
#include "OrvaneCurve.h"
#include "drawer_bench_common.h"
#include "drawer_texture_bench_common.h"
#include "sim/world.h"

namespace {

using DrawerBench::BenchHost;
using DrawerBench::bpcOf;
using DrawerBench::clearWorld;
using DrawerBench::kHeight;
using DrawerBench::kOneThread;
using DrawerBench::kWidth;
using Drawer::Vector;

// Each period of the dash pattern is one fortieth of the curve, with the first 0.6 of it drawn.
// With a 2000-pixel curve that gives a 50-pixel period: 30 pixels on and 20 off. `kPhase` shifts
// the pattern along the curve by a tenth of its whole length, and the Cairo reference turns it
// into its own dash offset.
constexpr int kDashes = 40;
constexpr double kDrawnShare = 0.6;
constexpr double kPhase = 0.1;
constexpr double kThickness = 24;

// `Fill`, `Stroke` and `FillStroke` choose the plain curve drawer's draw mode. `Faded` switches to
// the faded drawer and keeps draw mode 1.
enum class Style { Fill, Stroke, FillStroke, Faded };

constexpr std::pair<Style, const char*> kStyles[] = {
    {Style::Fill, "Fill"}, {Style::Stroke, "Stroke"}, {Style::FillStroke, "FillStroke"}, {Style::Faded, "Faded"}};

// The dashed curve across the frame; `origin` moves it (the texture plane is centred on its sprite).
Drawer::CurveDrawerParameters dashedCurve(Style style, Vector origin) {
    Drawer::CurveDrawerParameters p;
    // All four control points move by the same `origin`, so the curve keeps its shape and its
    // length wherever it is placed.
    p.points = {Vector(100, 900) + origin, Vector(500, -300) + origin, Vector(1400, 1400) + origin,
                Vector(1820, 150) + origin};
    p.segmentNumber = kDashes;
    p.segmentLength = kDrawnShare;
    p.offset = kPhase;
    p.width = kThickness;
    p.strokeWidth = 4;
    // Stroke maps to 2 and FillStroke to 3. Fill and Faded both map to 1.
    p.drawMode = style == Style::Stroke ? 2 : style == Style::FillStroke ? 3 : 1;
    p.innerRatio = 0.3;
    p.fadePower = 1.5;
    p.opacity = 0.9;
    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.5f, 0.2f);
    p.strokeColor = Orvane::Color<float>(1, 0.1f, 0.3f, 0.8f);
    return p;
}

// Returns the drawer's error code, and callers treat any nonzero value as a failed frame. No input
// layer is passed, so the curve is drawn from its parameters alone.
PF_Err drawCurve(Style style, Sim::World& world, Drawer::CurveDrawerParameters& params) {
    BenchHost& bench = BenchHost::get();
    const Orvane::Bpc bpc = bpcOf(world.depth());
    return style == Style::Faded ? Drawer::FadedCurveDrawer::execute(bench.scope.inData(), bench.suites, bpc,
                                                                     nullptr, world.def(), &params)
                                 : Drawer::CurveDrawer::execute(bench.scope.inData(), bench.suites, bpc, nullptr,
                                                                world.def(), &params);
}

void BM_Curve(benchmark::State& state, Style style, Sim::BitDepth depth) {
    BenchHost& bench = BenchHost::get();
    const bool allThreads = state.range(0) != 0;
    // `hardware_concurrency` may report 0, so the `max` with 1 keeps the host at one thread or
    // more.
    bench.host.setThreadCount(allThreads ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1);
    Sim::World world(kWidth, kHeight, depth);
    for (auto _ : state) {
        // Clearing the frame and rebuilding the parameters happen with the timer paused, so only
        // the drawer call is measured.
        state.PauseTiming();
        clearWorld(world);
        Drawer::CurveDrawerParameters call = dashedCurve(style, Vector());
        // The all-threads run passes 1 here and the one-thread run passes `kOneThread`, next to
        // the host thread count set above.
        call.threadCount = allThreads ? 1 : kOneThread;
        state.ResumeTiming();
        if (drawCurve(style, world, call)) state.SkipWithError("drawer failed");
    }
}

// The same dashes by Cairo: its dash lengths are along the curve, which Cairo measures itself; a dash pattern
// starting at the phase. Cairo samples pixel centres at +0.5.
void drawCurveWithCairo(cairo_surface_t* surface, double length) {
    // Zeroing stride times height clears every byte of the buffer, so each frame starts
    // transparent. `mark_dirty` then tells Cairo its data was changed from outside.
    std::memset(cairo_image_surface_get_data(surface), 0,
                static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * kHeight);
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    // The half-pixel shift lines Cairo's sampling at pixel centres up with the drawer's.
    const Drawer::CurveDrawerParameters p = dashedCurve(Style::Fill, Vector(0.5, 0.5));
    const double period = length / kDashes;
    const double dashes[] = {period * kDrawnShare, period * (1 - kDrawnShare)};
    // On and off lengths are in Cairo's own arc-length units along the path, so the same length
    // measured by `curveLength` gives matching periods.
    cairo_set_dash(cr, dashes, 2, period - kPhase * length);
    cairo_set_line_width(cr, kThickness);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The red, green and blue values and the alpha of 0.9 repeat the fill colour channels and the
    // opacity set in `dashedCurve`.
    cairo_set_source_rgba(cr, 0.9, 0.5, 0.2, 0.9);
    cairo_move_to(cr, p.points[0].x, p.points[0].y);
    cairo_curve_to(cr, p.points[1].x, p.points[1].y, p.points[2].x, p.points[2].y, p.points[3].x, p.points[3].y);
    cairo_stroke(cr);
    cairo_destroy(cr);
    // Flushing finishes Cairo's pending work on the surface before the frame counts as done.
    cairo_surface_flush(surface);
}

double curveLength() {
    const Drawer::CurveDrawerParameters p = dashedCurve(Style::Fill, Vector());
    // The length comes from the unshifted points. A shift does not change the length, so it also
    // holds for Cairo's half-pixel-shifted copy.
    return Common::Curve(p.points[0], p.points[1], p.points[2], p.points[3]).getLength();
}

// There is no pause here, so each timed frame includes the clear as well as the stroke.
void BM_CairoDashedCurve(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    const double length = curveLength();
    for (auto _ : state) {
        drawCurveWithCairo(surface, length);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_surface_destroy(surface);
}

// Cairo's median frame of 15 in milliseconds, measured in this run.
double cairoFrameMs() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    const double length = curveLength();
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        const auto start = std::chrono::steady_clock::now();
        drawCurveWithCairo(surface, length);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    cairo_surface_destroy(surface);
    // With 15 samples, `nth_element` puts the median at index 7 without sorting the rest.
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// The 8-bit one-thread fill against Cairo's stroke of the same dashes.
void BM_CurveAgainstCairo(benchmark::State& state) {
    // Cairo is timed once, before the drawer loop, in the same process and run.
    const double cairoMs = cairoFrameMs();
    BenchHost::get().host.setThreadCount(1);
    Sim::World world(kWidth, kHeight, Sim::BitDepth::Eight);
    double elapsedMs = 0;
    for (auto _ : state) {
        clearWorld(world);
        Drawer::CurveDrawerParameters call = dashedCurve(Style::Fill, Vector());
        call.threadCount = kOneThread;
        const auto start = std::chrono::steady_clock::now();
        // Only the drawer call sits between the two clock reads, so the clear is left out of
        // `elapsedMs`.
        if (drawCurve(Style::Fill, world, call)) state.SkipWithError("drawer failed");
        elapsedMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["cairo_ms/frame"] = cairoMs;
    // The ratio is the drawer's mean frame over Cairo's median frame. For example, 3 ms against 2
    // ms reports 1.5.
    state.counters["ratio_to_cairo"] = elapsedMs / static_cast<double>(state.iterations()) / cairoMs;
}

// The lambda runs during static initialisation, so every benchmark is registered before the
// benchmark main runs. Each style gets one flat benchmark per depth, each run with allThreads 0
// and 1, and one texture benchmark.
const bool curveBenchmarksRegistered = [] {
    for (const auto& [style, styleName] : kStyles) {
        for (const auto& [depth, depthName] : DrawerBench::kDepths) {
            const std::string name = std::string("BM_Curve") + styleName + "/" + depthName;
            benchmark::RegisterBenchmark(name.c_str(), BM_Curve, style, depth)
                ->ArgName("allThreads")
                ->Arg(0)
                ->Arg(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        // On the plane, centred on the sprite.
        const std::string texture = std::string("BM_Curve") + styleName + "Texture";
        // Shifting by minus half the frame puts the curve's frame-space position around the
        // plane's origin.
        const Drawer::CurveDrawerParameters shape = dashedCurve(style, Vector(-kWidth * 0.5, -kHeight * 0.5));
        if (style == Style::Faded) {
            DrawerBench::registerTextureLeaf<Drawer::FadedCurveTextureDrawer>(texture, shape);
        } else {
            DrawerBench::registerTextureLeaf<Drawer::CurveTextureDrawer>(texture, shape);
        }
    }
    // The plain Cairo stroke is registered as its own benchmark, next to the comparison.
    benchmark::RegisterBenchmark("BM_CairoDashedCurve", BM_CairoDashedCurve)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CurveFillAgainstCairo", BM_CurveAgainstCairo)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
