// Rectangle, quadrangle and triangle drawers at 1920 x 1080: every leaf at the three depths, on the calling thread
// and on all host threads. A frame is 300 translucent shapes of 20..240 px, random in the frame from a fixed seed,
// drawn into a transparent world. Reported as milliseconds per frame and covered megapixels per second.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>
#include <thread>
#include <type_traits>
#include <vector>

#include "AEGP_SuiteHandler.h"
#include "Drawer/QuadrangleDrawer.h"
#include "Drawer/RectangleDrawer.h"
#include "Drawer/TriangleDrawer.h"
#include "drawer_bench_common.h"
#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/world.h"

namespace {

using Drawer::Vector;

using DrawerBench::bpcOf;
using DrawerBench::kHeight;
using DrawerBench::kWidth;

// Each frame draws all 300 shapes of one family, so a frame's cost grows linearly with this count.
constexpr int kShapes = 300;

// hardware_concurrency may return 0 when the count is unknown, so the max keeps at least one
// thread.
int allThreads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// A host of its own for one benchmark run: it is the active host while it lives, whatever other benchmarks keep.
struct PolygonBenchHost {
    // Members initialise in declaration order: host first, then the scope built on it, then the
    // suites from the scope's in data, so reordering the fields would read a member not yet built.
    explicit PolygonBenchHost(int threads) : host(Sim::HostSettings{threads}) {}
    Sim::Host host;
    Sim::CommandScope scope{host};
    AEGP_SuiteHandler suites{scope.inData()->pica_basicP};
};

// Area of a closed outline (shoelace); for a crossing outline the difference of its lobes, good enough here.
template <std::size_t N>
double outlineArea(const std::array<Vector, N>& points) {
    // Sums the cross products of consecutive points, wrapping the last back to the first by the
    // modulo; fabs drops the winding direction. Square (0,0),(2,0),(2,2),(0,2): 0+4+4+0 = 8, area
    // 4.
    double twice = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        const Vector& a = points[i];
        const Vector& b = points[(i + 1) % N];
        twice += a.x * b.y - a.y * b.x;
    }
    return std::fabs(twice) * 0.5;
}

// Takes six draws from the shared generator, so the order of calls here and in makeFrame fixes
// every later shape; inserting a draw changes the whole frame.
template <typename P>
P styled(P p, int drawMode, std::mt19937& random) {
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    p.drawMode = drawMode;
    p.strokeWidth = 6;
    p.opacity = 0.7;
    p.fillColor = Orvane::Color<float>(1, channel(random), channel(random), channel(random));
    p.strokeColor = Orvane::Color<float>(1, channel(random), channel(random), channel(random));
    return p;
}

// The three families share the same random placements; the area sums feed the Mpix/s counter and
// count overlapping shapes once each.
struct Frame {
    std::vector<Drawer::RectangleDrawerParameters> rectangles;
    std::vector<Drawer::QuadrangleDrawerParameters> quadrangles;
    std::vector<Drawer::TriangleDrawerParameters> triangles;
    double rectangleArea = 0, quadrangleArea = 0, triangleArea = 0;
};

Frame makeFrame(int drawMode) {
    // The seed depends on the draw mode, so each mode has its own frame, identical from run to
    // run.
    std::mt19937 random(20240613u + drawMode);
    std::uniform_real_distribution<double> x(0.0, kWidth), y(0.0, kHeight), size(20.0, 240.0);
    std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
    Frame frame;
    for (int i = 0; i < kShapes; ++i) {
        const Vector at(x(random), y(random));
        const double a = size(random), b = size(random), angle = turn(random);
        Drawer::RectangleDrawerParameters r;
        r.center = at;
        r.size = Vector(a, b);
        r.angle = angle;
        frame.rectangles.push_back(styled(r, drawMode, random));
        // The rotated rectangle covers exactly a × b, whatever its angle.
        frame.rectangleArea += a * b;

        // A kite around the centre, turned: concave corners are as costly as convex ones.
        const Vector u(std::cos(angle), std::sin(angle)), v(-u.y, u.x);
        Drawer::QuadrangleDrawerParameters q;
        // Diagonals of a along u and 0.8b along v cross at right angles, so the area is 0.4ab: a =
        // 100, b = 200 gives 8000.
        q.points = {at - 0.5 * a * u, at - 0.5 * b * v, at + 0.5 * a * u, at + 0.3 * b * v};
        frame.quadrangles.push_back(styled(q, drawMode, random));
        frame.quadrangleArea += outlineArea(q.points);

        Drawer::TriangleDrawerParameters t;
        // Edges a·u + 0.2b·v and 0.5a·u − 0.6b·v give a cross product of −0.7ab, area 0.35ab: a =
        // 100, b = 200 gives 7000.
        t.points = {at - 0.5 * a * u, at + 0.5 * a * u + 0.2 * b * v, at - 0.6 * b * v};
        frame.triangles.push_back(styled(t, drawMode, random));
        frame.triangleArea += outlineArea(t.points);
    }
    return frame;
}

const Frame& frameOf(int drawMode) {
    // Built once on first use and shared by every run; drawMode must be 1, 2 or 3, mapping to
    // indexes 0..2.
    static const std::array<Frame, 3> frames = {makeFrame(1), makeFrame(2), makeFrame(3)};
    return frames[drawMode - 1];
}

enum class Family { Rectangle, Quadrangle, Triangle };

// Each shape is copied so threadCount can be set without touching the cached frame; a non-zero
// return from execute ends the frame early.
template <typename P, typename Execute>
void drawAll(const std::vector<P>& shapes, int threadCount, Execute execute) {
    for (P call : shapes) {
        call.threadCount = threadCount;
        if (execute(&call)) return;
    }
}

// Arguments: draw mode (1 fill, 2 stroke, 3 fill and stroke), all host threads (0 or 1).
void BM_Polygons(benchmark::State& state, Family family, Sim::BitDepth depth) {
    const int drawMode = static_cast<int>(state.range(0));
    const int threads = state.range(1) ? allThreads() : 1;
    // threads sizes the host, while threadCount goes in each call and is kOneThread on the
    // single-thread run.
    const int threadCount = state.range(1) ? threads : DrawerBench::kOneThread;
    PolygonBenchHost bench(threads);
    Sim::World world(kWidth, kHeight, depth);
    const Frame& frame = frameOf(drawMode);
    PF_InData* in = bench.scope.inData();
    // A generic lambda: if constexpr picks the drawer from the parameter type at compile time, so
    // one lambda serves all three drawAll instantiations.
    const auto execute = [&](auto* params) {
        using P = std::remove_pointer_t<decltype(params)>;
        if constexpr (std::is_same_v<P, Drawer::RectangleDrawerParameters>) {
            return Drawer::RectangleDrawer::execute(in, bench.suites, bpcOf(depth), nullptr, world.def(), params);
        } else if constexpr (std::is_same_v<P, Drawer::QuadrangleDrawerParameters>) {
            return Drawer::QuadrangleDrawer::execute(in, bench.suites, bpcOf(depth), nullptr, world.def(), params);
        } else {
            return Drawer::TriangleDrawer::execute(in, bench.suites, bpcOf(depth), nullptr, world.def(), params);
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing is untimed, so each frame starts transparent and only drawing is measured.
        DrawerBench::clearWorld(world);
        state.ResumeTiming();
        switch (family) {
            case Family::Rectangle: drawAll(frame.rectangles, threadCount, execute); break;
            case Family::Quadrangle: drawAll(frame.quadrangles, threadCount, execute); break;
            case Family::Triangle: drawAll(frame.triangles, threadCount, execute); break;
        }
        // Marks the pixels as used so the drawing is not removed as dead work.
        benchmark::DoNotOptimize(world.def()->data);
    }
    const double covered = family == Family::Rectangle    ? frame.rectangleArea
                           : family == Family::Quadrangle ? frame.quadrangleArea
                                                          : frame.triangleArea;
    // kIsRate divides by elapsed time: iterations × covered pixels / 1e6 per second is megapixels
    // per second.
    state.counters["Mpix/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * covered / 1e6, benchmark::Counter::kIsRate);
    // The rate inverted gives seconds per thousandth of an iteration, that is milliseconds per
    // frame: 50 frames in 2 s gives 0.025, inverted 40.
    state.counters["ms/frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["threads"] = threads;
}

void modesAndThreads(benchmark::internal::Benchmark* b) {
    b->ArgNames({"mode", "allThreads"});
    for (int mode : {1, 2, 3}) {
        // Six runs per family and depth: three modes, each on one thread and on all.
        for (int all : {0, 1}) b->Args({mode, all});
    }
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Shape and Depth paste into the run name and the enum values: (Rectangle, Eight) registers
// BM_Polygons/Rectangle_Eight with Family::Rectangle and Sim::BitDepth::Eight.
#define ORVANE_POLYGON_BENCH(Shape, Depth) \
    BENCHMARK_CAPTURE(BM_Polygons, Shape##_##Depth, Family::Shape, Sim::BitDepth::Depth)->Apply(modesAndThreads)

ORVANE_POLYGON_BENCH(Rectangle, Eight);
ORVANE_POLYGON_BENCH(Rectangle, Sixteen);
ORVANE_POLYGON_BENCH(Rectangle, Float);
ORVANE_POLYGON_BENCH(Quadrangle, Eight);
ORVANE_POLYGON_BENCH(Quadrangle, Sixteen);
ORVANE_POLYGON_BENCH(Quadrangle, Float);
ORVANE_POLYGON_BENCH(Triangle, Eight);
ORVANE_POLYGON_BENCH(Triangle, Sixteen);
ORVANE_POLYGON_BENCH(Triangle, Float);
#undef ORVANE_POLYGON_BENCH

}  // namespace
