// Rotated rectangles, quadrangles and triangles filled on one thread against Cairo filling the same outlines at
// 8 bits in the same run: 1,000 shapes of 20..120 px at random places and turns, opaque and at 50 % opacity, into
// a transparent 1920 x 1080 world. Reports milliseconds per frame and the ratio of the drawer's time to Cairo's.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Drawer/QuadrangleDrawer.h"
#include "Drawer/RectangleDrawer.h"
#include "Drawer/TriangleDrawer.h"
#include "drawer_bench_common.h"

namespace {

using Drawer::Vector;
using DrawerBench::kHeight;
using DrawerBench::kWidth;

enum class CairoPolygonFamily { Rectangle, Quadrangle, Triangle };

// One placement and colour, outlined identically for Cairo and the drawers, so both fill the same
// pixels.
struct Shape {
    Vector center, size;
    double angle;
    float red, green, blue;
};

const std::vector<Shape>& shapes() {
    // Built once from a fixed seed; the order of the draws fixes each shape.
    static const std::vector<Shape> all = [] {
        std::mt19937 random(20240614u);
        std::uniform_real_distribution<double> x(0.0, kWidth), y(0.0, kHeight), size(20.0, 120.0);
        std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
        std::uniform_real_distribution<float> channel(0.0f, 1.0f);
        std::vector<Shape> list;
        for (int i = 0; i < 1000; ++i) {
            const Vector center(x(random), y(random)), extent(size(random), size(random));
            const double angle = turn(random);
            list.push_back({center, extent, angle, channel(random), channel(random), channel(random)});
        }
        return list;
    }();
    return all;
}

// The outline of the shape: the rectangle's corners, a kite on the same axes, a triangle within the same box.
std::vector<Vector> polygonOutline(CairoPolygonFamily family, const Shape& s) {
    // u runs along the angle and v at right angles to it; a and b are half the extents along them.
    const Vector u(std::cos(s.angle), std::sin(s.angle)), v(-u.y, u.x);
    const Vector a = 0.5 * s.size.x * u, b = 0.5 * s.size.y * v;
    switch (family) {
        case CairoPolygonFamily::Rectangle:
            return {s.center - a - b, s.center - a + b, s.center + a + b, s.center + a - b};
        // Kite with diagonals size.x and 0.8 × size.y, area 0.4 × size.x × size.y.
        case CairoPolygonFamily::Quadrangle: return {s.center - a, s.center - b, s.center + a, s.center + 0.6 * b};
        // Base of length size.y at the −a side, apex at +a: area size.x × size.y / 2.
        case CairoPolygonFamily::Triangle: return {s.center - a - b, s.center + a, s.center - a + b};
    }
    // Reached only for a value outside the enum; keeps every path returning.
    return {};
}

void drawPolygonsWithCairo(CairoPolygonFamily family, double opacity, cairo_surface_t* surface) {
    // Clears stride × height bytes, padding included; mark_dirty tells Cairo its data was written
    // directly before it draws.
    std::memset(cairo_image_surface_get_data(surface), 0,
                static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * kHeight);
    cairo_surface_mark_dirty(surface);
    cairo_t* cr = cairo_create(surface);
    // Cairo composites over and samples pixel centres at +0.5: reverse order, shifted by half a pixel.
    for (auto it = shapes().rbegin(); it != shapes().rend(); ++it) {
        // The opacity goes in as the source alpha, matching the drawer's opacity parameter.
        cairo_set_source_rgba(cr, it->red, it->green, it->blue, opacity);
        const std::vector<Vector> points = polygonOutline(family, *it);
        cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
        for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
        cairo_close_path(cr);
        // cairo_fill consumes the path, so each shape starts a fresh one.
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Flushes pending drawing so the frame is finished inside the timed call.
    cairo_surface_flush(surface);
}

template <typename P>
P filled(P p, const Shape& s, double opacity) {
    // Fill only, on one thread, opacity passed separately from the colour, whose first component
    // is fixed at 1.
    p.threadCount = DrawerBench::kOneThread;
    p.drawMode = 1;
    p.opacity = opacity;
    p.fillColor = Orvane::Color<float>(1.0f, s.red, s.green, s.blue);
    return p;
}

void drawPolygonsWithOrvane(CairoPolygonFamily family, double opacity, Sim::World& world) {
    DrawerBench::BenchHost& bench = DrawerBench::BenchHost::get();
    PF_InData* in = bench.scope.inData();
    const Orvane::Bpc bpc = DrawerBench::bpcOf(world.depth());
    // Clearing here puts it inside the timed frame, as Cairo's memset is.
    DrawerBench::clearWorld(world);
    for (const Shape& s : shapes()) {
        const std::vector<Vector> points = polygonOutline(family, s);
        // The rectangle drawer takes centre, size and angle; the other two take the outline,
        // copied into their fixed point arrays of four and three.
        if (family == CairoPolygonFamily::Rectangle) {
            Drawer::RectangleDrawerParameters p;
            p.center = s.center;
            p.size = s.size;
            p.angle = s.angle;
            p = filled(p, s, opacity);
            Drawer::RectangleDrawer::execute(in, bench.suites, bpc, nullptr, world.def(), &p);
        } else if (family == CairoPolygonFamily::Quadrangle) {
            Drawer::QuadrangleDrawerParameters p;
            std::copy(points.begin(), points.end(), p.points.begin());
            p = filled(p, s, opacity);
            Drawer::QuadrangleDrawer::execute(in, bench.suites, bpc, nullptr, world.def(), &p);
        } else {
            Drawer::TriangleDrawerParameters p;
            std::copy(points.begin(), points.end(), p.points.begin());
            p = filled(p, s, opacity);
            Drawer::TriangleDrawer::execute(in, bench.suites, bpc, nullptr, world.def(), &p);
        }
    }
}

// Arguments: the depth of the drawer's world (Cairo always draws 8 bits), opacity in percent.
void BM_PolygonAgainstCairo(benchmark::State& state, CairoPolygonFamily family) {
    // The range value is cast directly to Sim::BitDepth.
    const auto depth = static_cast<Sim::BitDepth>(state.range(0));
    const double opacity = static_cast<double>(state.range(1)) / 100.0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    // Cairo is timed once per run, as a median, before the drawer loop; its surface is freed
    // before the drawer starts.
    const double cairoMs = DrawerBench::medianMilliseconds([&] { drawPolygonsWithCairo(family, opacity, surface); });
    cairo_surface_destroy(surface);
    Sim::World world(kWidth, kHeight, depth);
    double elapsedMs = 0.0;
    for (auto _ : state) {
        elapsedMs += DrawerBench::timeFrame([&] { drawPolygonsWithOrvane(family, opacity, world); });
        benchmark::DoNotOptimize(world.def()->data);
    }
    const double frames = static_cast<double>(state.iterations());
    // The counters are plain values, not rates: the mean drawer time per frame.
    state.counters["ms/frame"] = elapsedMs / frames;
    state.counters["cairo_ms/frame"] = cairoMs;
    // Drawer 6 ms against Cairo 4 ms gives 1.5; below 1 the drawer is faster.
    state.counters["ratio_to_cairo"] = elapsedMs / frames / cairoMs;
}

void depthsAndOpacities(benchmark::internal::Benchmark* b) {
    b->ArgNames({"depth", "opacity"})->Unit(benchmark::kMillisecond);
    // Opaque only at 8 bits, then 50 % at each depth: four runs per family.
    b->Args({8, 100});
    for (int depth : {8, 16, 32}) b->Args({depth, 50});
}

}  // namespace

BENCHMARK_CAPTURE(BM_PolygonAgainstCairo, Rectangle, CairoPolygonFamily::Rectangle)->Apply(depthsAndOpacities);
BENCHMARK_CAPTURE(BM_PolygonAgainstCairo, Quadrangle, CairoPolygonFamily::Quadrangle)->Apply(depthsAndOpacities);
BENCHMARK_CAPTURE(BM_PolygonAgainstCairo, Triangle, CairoPolygonFamily::Triangle)->Apply(depthsAndOpacities);
