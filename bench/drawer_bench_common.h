// What the drawer benchmarks share: the frame, the depths they run at, the host's view of them, the timing of
// whole frames against a Cairo reference, and the circle leaves the flat and texture circle benchmarks both run.
#pragma once

#include <cairo.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "Drawer/CircleDrawer.h"
#include "orvane/bpc.h"
#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/world.h"

namespace DrawerBench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kOneThread = 1 << 20;  // a thread count no shape reaches: every shape on the calling thread

inline constexpr std::pair<Sim::BitDepth, const char*> kDepths[] = {
    {Sim::BitDepth::Eight, "8bit"}, {Sim::BitDepth::Sixteen, "16bit"}, {Sim::BitDepth::Float, "float"}};

inline Orvane::Bpc bpcOf(Sim::BitDepth depth) {
    return depth == Sim::BitDepth::Eight     ? Orvane::Bpc::Bits8
           : depth == Sim::BitDepth::Sixteen ? Orvane::Bpc::Bits16
                                             : Orvane::Bpc::Float32;
}

// One simulated host and command for the whole run; each benchmark sets the thread count it
// runs with.
struct BenchHost {
    Sim::Host host{unloggedSettings()};
    Sim::CommandScope scope{host};
    AEGP_SuiteHandler suites{scope.inData()->pica_basicP};

    static Sim::HostSettings unloggedSettings() {
        Sim::HostSettings settings;
        settings.logSamples = false;
        return settings;
    }

    static BenchHost& get() {
        static BenchHost instance;
        return instance;
    }
};

// Every frame starts transparent.
inline void clearWorld(Sim::World& world) {
    std::memset(world.def()->data, 0, static_cast<std::size_t>(world.rowbytes()) * world.height());
}

// Milliseconds of one frame.
template <typename Frame>
double timeFrame(Frame&& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median time of 15 frames in milliseconds: a reference measured once per run.
template <typename Frame>
double medianMilliseconds(Frame&& frame) {
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) times.push_back(timeFrame(frame));
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// One Cairo frame of `draw`(cairo_t*) on the surface, cleared first as the drawers' frames are.
template <typename Draw>
void drawCairoFrame(cairo_surface_t* surface, Draw&& draw) {
    std::memset(cairo_image_surface_get_data(surface), 0,
                static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * kHeight);
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

// The milliseconds of one such frame.
template <typename Draw>
double cairoFrame(cairo_surface_t* surface, Draw&& draw) {
    return timeFrame([&] { drawCairoFrame(surface, draw); });
}

// Cairo's time per frame in milliseconds for `draw`, measured once in this run.
template <typename Draw>
double cairoMilliseconds(Draw&& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    const double ms = medianMilliseconds([&] { drawCairoFrame(surface, draw); });
    cairo_surface_destroy(surface);
    return ms;
}

// Milliseconds per frame (wall clock of the frames alone) and covered megapixels per second.
inline void reportFrames(benchmark::State& state, double coveredPixels, double elapsedMs) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["ms/frame"] = elapsedMs / frames;
    state.counters["Mpix/s"] = coveredPixels * frames / (elapsedMs * 1e3);
}

// The drawer's frames against Cairo's time for the same picture.
inline void reportAgainstCairo(benchmark::State& state, double coveredPixels, double elapsedMs, double cairoMs) {
    reportFrames(state, coveredPixels, elapsedMs);
    state.counters["cairo_ms/frame"] = cairoMs;
    state.counters["ratio_to_cairo"] = elapsedMs / static_cast<double>(state.iterations()) / cairoMs;
}

// The circle leaves: six arc leaves, each with a texture twin, and the faded disc, which has none.
enum class CircleLeaf { Fill, Stroke, FillStroke, WipingFill, WipingStroke, WipingFillStroke, Faded };

inline constexpr std::pair<CircleLeaf, const char*> kArcLeaves[] = {
    {CircleLeaf::Fill, "Fill"},
    {CircleLeaf::Stroke, "Stroke"},
    {CircleLeaf::FillStroke, "FillStroke"},
    {CircleLeaf::WipingFill, "WipingFill"},
    {CircleLeaf::WipingStroke, "WipingStroke"},
    {CircleLeaf::WipingFillStroke, "WipingFillStroke"},
};

// A translucent ring of diameter `size` at the origin, drawn the way `leaf` draws; the wiping leaves show 70 %.
inline Drawer::CircleDrawerParameters circleLeafShape(CircleLeaf leaf, double size) {
    Drawer::CircleDrawerParameters p;
    p.size = size;
    p.holeRatio = 0.3;
    p.strokeWidth = 12;
    p.opacity = 0.7;
    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.5f, 0.2f);
    p.strokeColor = Orvane::Color<float>(1, 0.1f, 0.3f, 0.8f);
    switch (leaf) {
        case CircleLeaf::Stroke: case CircleLeaf::WipingStroke: p.drawMode = 2; break;
        case CircleLeaf::FillStroke: case CircleLeaf::WipingFillStroke: p.drawMode = 3; break;
        default: p.drawMode = 1; break;
    }
    if (leaf == CircleLeaf::WipingFill || leaf == CircleLeaf::WipingStroke || leaf == CircleLeaf::WipingFillStroke) {
        p.completion = 0.7;
        p.sweepStart = 0.4;
    }
    return p;
}

}  // namespace DrawerBench
