// Layer drawers at 1920 x 1080: a 640 x 360 image turned by 0.3 rad and scaled 2.5 times, drawn by each colour mode
// at the three depths on one thread and on all host threads; the plain drawer against Cairo painting the same
// image through a turned and scaled surface pattern (8 bits, one thread, the Cairo median of 15 frames measured
// in the same run); and each mode in perspective on the tilted sprite plane. Reported as milliseconds per frame.
#include <cairo.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Drawer/LayerDrawer.h"
#include "Drawer/LayerTextureDrawer.h"
#include "drawer_bench_common.h"
#include "drawer_texture_bench_common.h"

namespace {

using DrawerBench::BenchHost;
using DrawerBench::kOneThread;
using DrawerBench::kHeight;
using DrawerBench::kWidth;

// Scaled by 2.5, the 640 x 360 source covers 1600 x 900 before the turn, most of the 1920 x 1080
// frame.
constexpr int kSourceWidth = 640;
constexpr int kSourceHeight = 360;
constexpr double kTurn = 0.3;
constexpr double kScale = 2.5;

// A translucent colour ramp with a soft-edged alpha, the same picture at every depth.
Sim::World makeSource(Sim::BitDepth depth) {
    // Each depth gets its own world, filled pixel by pixel with the same ramp converted to that
    // depth.
    Sim::World world(kSourceWidth, kSourceHeight, depth);
    for (int y = 0; y < kSourceHeight; ++y) {
        for (int x = 0; x < kSourceWidth; ++x) {
            const double u = x / double(kSourceWidth), v = y / double(kSourceHeight);
            // The smallest of u, v, 1-u and 1-v is the distance to the nearest edge in unit terms.
            // It is 0 on the border and 0.5 at the centre, so the first component runs from 0.4 to
            // 0.4 + 0.6 * 0.5 * 2 = 1.0.
            const Sim::Color c{0.4 + 0.6 * std::min({u, v, 1 - u, 1 - v}) * 2, u, v, 1 - u};
            switch (depth) {
                case Sim::BitDepth::Eight: world.at<PF_Pixel>(x, y) = Sim::toPixel8(c); break;
                case Sim::BitDepth::Sixteen: world.at<PF_Pixel16>(x, y) = Sim::toPixel16(c); break;
                case Sim::BitDepth::Float: world.at<PF_PixelFloat>(x, y) = Sim::toPixelFloat(c); break;
            }
        }
    }
    return world;
}

// The three sources are built once, on the first call, and stay alive for the whole run. The
// lookup casts `bpc` to an index, so entry i must be the source whose depth has Bpc value i.
Sim::World& sourceOf(Orvane::Bpc bpc) {
    static Sim::World sources[] = {makeSource(Sim::BitDepth::Eight), makeSource(Sim::BitDepth::Sixteen),
                                   makeSource(Sim::BitDepth::Float)};
    return sources[static_cast<int>(bpc)];
}

// Plain and Hls both use drawer mode 1. They differ only in that Hls sets a colour.
enum class Mode { Plain, Hls, Tint, Fill };
const std::pair<Mode, const char*> kModes[] = {
    {Mode::Plain, "Plain"}, {Mode::Hls, "Hls"}, {Mode::Tint, "Tint"}, {Mode::Fill, "Fill"}};

// The image turned and scaled about the frame's centre (flat) or the sprite's origin (perspective).
Drawer::LayerDrawerParameters layerShape(Mode mode, Drawer::Vector position) {
    Drawer::LayerDrawerParameters p;
    p.region = Orvane::Rect<int>(0, 0, kSourceWidth, kSourceHeight);
    p.position = position;
    p.scale = Drawer::Vector(kScale, kScale);
    // A sample radius of 0.5 / 2.5 = 0.2 source pixels is half a frame pixel measured in source
    // units.
    p.sampleRadius = 0.5 / kScale;
    p.rotation = kTurn;
    p.opacity = 0.9;
    switch (mode) {
        case Mode::Plain: p.mode = 1; break;
        case Mode::Hls: p.mode = 1; p.color = Orvane::Color<float>(1, 40, 1.1f, 0.8f); break;
        case Mode::Tint: p.mode = 2; p.color = Orvane::Color<float>(1, 0.9f, 0.6f, 0.3f); break;
        case Mode::Fill: p.mode = 3; p.color = Orvane::Color<float>(1, 0.2f, 0.5f, 0.9f); break;
    }
    return p;
}

// The parameters come by value, so setting `threadCount` leaves the caller's copy unchanged. The
// drawer's return code is not checked.
void drawLayer(Sim::World& world, Orvane::Bpc bpc, Drawer::LayerDrawerParameters params, int threadCount) {
    BenchHost& bench = BenchHost::get();
    params.threadCount = threadCount;
    Drawer::LayerDrawer::execute(bench.scope.inData(), bench.suites, bpc, sourceOf(bpc).def(), world.def(), &params);
}

void BM_LayerMode(benchmark::State& state, Mode mode, Sim::BitDepth depth) {
    BenchHost& bench = BenchHost::get();
    const bool allThreads = state.range(0) != 0;
    bench.host.setThreadCount(allThreads ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1);
    Sim::World world(kWidth, kHeight, depth);
    // The image is positioned at the frame centre, (960, 540), the same point Cairo turns and
    // scales about.
    const Drawer::LayerDrawerParameters params = layerShape(mode, Drawer::Vector(kWidth / 2.0, kHeight / 2.0));
    for (auto _ : state) {
        state.PauseTiming();
        // The clear runs with the timer paused, so only the draw is measured.
        DrawerBench::clearWorld(world);
        state.ResumeTiming();
        drawLayer(world, DrawerBench::bpcOf(depth), params, allThreads ? 1 : kOneThread);
    }
}

// ---- the plain drawer against Cairo ----

// Cairo's premultiplied copy of the 8-bit source.
cairo_surface_t* cairoSource() {
    // The frame and this source are separate ARGB32 surfaces. This one is filled once and reused
    // for every frame.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSourceWidth, kSourceHeight);
    const Sim::World& source = sourceOf(Orvane::Bpc::Bits8);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kSourceHeight; ++y) {
        // Rows are addressed by Cairo's stride, which can be wider than 4 bytes times the width.
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kSourceWidth; ++x) {
            const PF_Pixel& p = source.at<PF_Pixel>(x, y);
            // Rounding premultiplication: for a channel of 200 at alpha 128, (25600 + 127) / 255
            // gives 100.
            const auto premultiply = [&p](int c) { return static_cast<std::uint32_t>((c * p.alpha + 127) / 255); };
            // ARGB32 holds each pixel as a native 32-bit word with alpha in the top byte, then
            // red, green and blue.
            row[x] = (std::uint32_t(p.alpha) << 24) | (premultiply(p.red) << 16) | (premultiply(p.green) << 8) |
                     premultiply(p.blue);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// The source painted turned and scaled about the frame's centre, bilinear, onto a cleared frame.
void paintWithCairo(cairo_surface_t* frame, cairo_surface_t* source) {
    // Zeroing stride times height clears the whole frame, so each paint starts transparent, the
    // same as the drawer's cleared world.
    std::memset(cairo_image_surface_get_data(frame), 0,
                static_cast<std::size_t>(cairo_image_surface_get_stride(frame)) * kHeight);
    cairo_surface_mark_dirty(frame);
    cairo_t* cr = cairo_create(frame);
    // Cairo applies these transforms to the source in reverse order. The source's centre pixel
    // centre (320.5, 180.5) is first moved to the origin, then scaled by 2.5, then turned by 0.3
    // rad, and finally placed at the frame's centre pixel centre (960.5, 540.5).
    cairo_translate(cr, kWidth / 2.0 + 0.5, kHeight / 2.0 + 0.5);
    cairo_rotate(cr, kTurn);
    cairo_scale(cr, kScale, kScale);
    cairo_translate(cr, -kSourceWidth / 2.0 - 0.5, -kSourceHeight / 2.0 - 0.5);
    cairo_set_source_surface(cr, source, 0, 0);
    // Bilinear filtering is set on the pattern after it is made the source, so it applies to this
    // paint.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    // The alpha of 0.9 matches the drawer's opacity in `layerShape`.
    cairo_paint_with_alpha(cr, 0.9);
    cairo_destroy(cr);
    cairo_surface_flush(frame);
}

// Wall-clock time of one call to `frame`, in milliseconds, measured with the steady clock.
double millisecondsOf(const std::function<void()>& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Owns one frame surface and one source surface. Both are created by the member initialisers and
// destroyed together in the destructor.
struct CairoFrame {
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_surface_t* source = cairoSource();
    ~CairoFrame() {
        cairo_surface_destroy(source);
        cairo_surface_destroy(frame);
    }
    void paint() { paintWithCairo(frame, source); }
};

// The `ms/frame` counter is the mean of the manually timed paints, reported next to the
// benchmark's own time.
void BM_CairoLayer(benchmark::State& state) {
    CairoFrame cairo;
    double elapsedMs = 0.0;
    for (auto _ : state) {
        elapsedMs += millisecondsOf([&] { cairo.paint(); });
        benchmark::DoNotOptimize(cairo_image_surface_get_data(cairo.frame));
    }
    state.counters["ms/frame"] = elapsedMs / static_cast<double>(state.iterations());
}

void BM_LayerAgainstCairo(benchmark::State& state) {
    CairoFrame cairo;
    std::vector<double> cairoTimes;
    // Fifteen untimed paints. `nth_element` places the median at index 7.
    for (int i = 0; i < 15; ++i) cairoTimes.push_back(millisecondsOf([&] { cairo.paint(); }));
    std::nth_element(cairoTimes.begin(), cairoTimes.begin() + 7, cairoTimes.end());
    const double cairoMs = cairoTimes[7];

    BenchHost::get().host.setThreadCount(1);
    Sim::World world(kWidth, kHeight, Sim::BitDepth::Eight);
    const Drawer::LayerDrawerParameters params = layerShape(Mode::Plain, Drawer::Vector(kWidth / 2.0, kHeight / 2.0));
    double elapsedMs = 0.0;
    for (auto _ : state) {
        // Here the clear sits inside the timed lambda, as Cairo's memset does inside `paint`, so
        // both timings include clearing the frame.
        elapsedMs += millisecondsOf([&] {
            DrawerBench::clearWorld(world);
            drawLayer(world, Orvane::Bpc::Bits8, params, kOneThread);
        });
        benchmark::DoNotOptimize(world.def()->data);
    }
    const double frameMs = elapsedMs / static_cast<double>(state.iterations());
    state.counters["ms/frame"] = frameMs;
    state.counters["cairo_ms/frame"] = cairoMs;
    // The drawer's mean frame divided by Cairo's median frame. Values above 1 mean the drawer is
    // slower.
    state.counters["ratio_to_cairo"] = frameMs / cairoMs;
}

// ---- in perspective: the texture benchmarks run drawers without a source, so this one brings its own ----

struct LayerTextureOnSource {
    // Has the call shape used by `registerTextureLeaf`. It ignores the input layer it is given and
    // passes the source of the matching depth to the layer texture drawer.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef*,
                          PF_LayerDef* output, Drawer::LayerDrawerParameters* params,
                          const Common::StaticParameters& statics) {
        return Drawer::LayerTextureDrawer::execute(in_data, suites, bpc, sourceOf(bpc).def(), output, params, statics);
    }
};

// Runs at static initialisation. Each mode gets one flat benchmark per depth, each with allThreads
// 0 and 1, plus one perspective benchmark.
const bool layerBenchmarksRegistered = [] {
    for (const auto& [mode, modeName] : kModes) {
        for (const auto& [depth, depthName] : DrawerBench::kDepths) {
            const std::string name = std::string("BM_Layer") + modeName + "/" + depthName;
            benchmark::RegisterBenchmark(name.c_str(), BM_LayerMode, mode, depth)
                ->ArgName("allThreads")
                ->Arg(0)
                ->Arg(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        // The texture plane is centred on its sprite, so the shape is placed at the origin rather
        // than at the frame centre.
        DrawerBench::registerTextureLeaf<LayerTextureOnSource>(std::string("BM_LayerTexture") + modeName,
                                                               layerShape(mode, Drawer::Vector()));
    }
    // The two Cairo benchmarks are registered once, outside the mode loop.
    benchmark::RegisterBenchmark("BM_CairoLayer", BM_CairoLayer)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_LayerAgainstCairo", BM_LayerAgainstCairo)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
