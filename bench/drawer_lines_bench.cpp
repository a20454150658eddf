// Polygon, cross and line drawers at 1920 x 1080:
//   - every leaf at the three depths, on the calling thread and on all host threads: one large translucent shape
//     per frame;
//   - fixed 8-bit workloads of 300 translucent shapes, random in the frame from a fixed seed, on one thread, each
//     measured against Cairo drawing the same shapes in the same run: polygons, stars, crosses with butt and with
//     round ends, polylines with round caps and joins, line circle arcs and line polygons.
// Each frame starts transparent. Reported as milliseconds per frame, covered megapixels per second and, for the
// workloads, the ratio of the drawer's time to Cairo's.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "Drawer/CrossDrawer.h"
#include "Drawer/LineCircleDrawer.h"
#include "Drawer/LineDrawer.h"
#include "Drawer/LinePolygonDrawer.h"
#include "Drawer/PolygonDrawer.h"
#include "drawer_bench_common.h"
#include "sim/world.h"
#include "support/test_numbers.h"

namespace {

using Drawer::CrossDrawerParameters;
using Drawer::LineDrawerParameters;
using Drawer::PolygonDrawerParameters;
using Drawer::Vector;
using DrawerBench::BenchHost;
using DrawerBench::kHeight;
using DrawerBench::kWidth;

using TestSupport::kPi;

// Polyline, LineCircle and LinePolygon all take `LineDrawerParameters`. Polygon and Cross each
// have their own parameter type.
enum class LineFamily { Polygon, Cross, Polyline, LineCircle, LinePolygon };

// All three parameter sets are passed, but only the one for `family` is read. The final return is
// reached only for a value outside the enumeration.
PF_Err drawWith(LineFamily family, Sim::World& world, PolygonDrawerParameters& polygon, CrossDrawerParameters& cross,
                LineDrawerParameters& line) {
    BenchHost& bench = BenchHost::get();
    PF_InData* in = bench.scope.inData();
    const Orvane::Bpc bpc = DrawerBench::bpcOf(world.depth());
    // Each drawer gets no input layer and draws into the world's layer at the world's depth.
    switch (family) {
        case LineFamily::Polygon:
            return Drawer::PolygonDrawer::execute(in, bench.suites, bpc, nullptr, world.def(), &polygon);
        case LineFamily::Cross:
            return Drawer::CrossDrawer::execute(in, bench.suites, bpc, nullptr, world.def(), &cross);
        case LineFamily::Polyline:
            return Drawer::LineDrawer::execute(in, bench.suites, bpc, nullptr, world.def(), &line);
        case LineFamily::LineCircle:
            return Drawer::LineCircleDrawer::execute(in, bench.suites, bpc, nullptr, world.def(), &line);
        case LineFamily::LinePolygon:
            return Drawer::LinePolygonDrawer::execute(in, bench.suites, bpc, nullptr, world.def(), &line);
    }
    return PF_Err_NONE;
}

// Sets the fields shared by the polygon, cross and line parameter types. Opacity is fixed at 0.7,
// and the colours are the same for every leaf.
template <typename P>
void style(P& p, int drawMode, double strokeWidth) {
    p.drawMode = drawMode;
    p.strokeWidth = strokeWidth;
    p.opacity = 0.7;
    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.5f, 0.2f);
    p.strokeColor = Orvane::Color<float>(1, 0.1f, 0.3f, 0.8f);
}

// ---- every leaf, one large shape per frame ----

struct LineLeaf {
    const char* name;
    LineFamily family;
    int drawMode;
    double completion;  // polygons: at or below 0.9999 the wiping leaves
};

// One entry per benchmarked leaf. Draw modes 1, 2 and 3 give the Fill, Stroke and FillStroke
// variants. The wiping polygon leaves use completion 0.7, under the 0.9999 limit.
constexpr LineLeaf kLeaves[] = {
    {"PolygonFill", LineFamily::Polygon, 1, 1.0},
    {"PolygonStroke", LineFamily::Polygon, 2, 1.0},
    {"PolygonFillStroke", LineFamily::Polygon, 3, 1.0},
    {"PolygonWipingFill", LineFamily::Polygon, 1, 0.7},
    {"PolygonWipingStroke", LineFamily::Polygon, 2, 0.7},
    {"PolygonWipingFillStroke", LineFamily::Polygon, 3, 0.7},
    {"CrossFill", LineFamily::Cross, 1, 1.0},
    {"CrossStroke", LineFamily::Cross, 2, 1.0},
    {"CrossFillStroke", LineFamily::Cross, 3, 1.0},
    {"LineFill", LineFamily::Polyline, 1, 1.0},
    {"LineStroke", LineFamily::Polyline, 2, 1.0},
    {"LineFillStroke", LineFamily::Polyline, 3, 1.0},
    {"LineCircle", LineFamily::LineCircle, 1, 1.0},
    {"LineCircleStroke", LineFamily::LineCircle, 2, 1.0},
    {"LineCircleFillStroke", LineFamily::LineCircle, 3, 1.0},
    {"LinePolygon", LineFamily::LinePolygon, 1, 1.0},
    {"LinePolygonStroke", LineFamily::LinePolygon, 2, 1.0},
    {"LinePolygonFillStroke", LineFamily::LinePolygon, 3, 1.0},
};

void BM_LineLeaf(benchmark::State& state, LineLeaf leaf, Sim::BitDepth depth) {
    BenchHost& bench = BenchHost::get();
    const bool allThreads = state.range(0) != 0;
    bench.host.setThreadCount(allThreads ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1);
    Sim::World world(kWidth, kHeight, depth);
    // The fractional centre keeps the shapes' edges off whole-pixel positions.
    const Vector center(960.3, 540.6);

    // All three parameter sets are built once, before the loop. Only the set for the leaf's family
    // reaches a drawer.
    PolygonDrawerParameters star;
    star.center = center;
    star.size = 1000;
    star.vertexCount = 7;
    star.starDepth = 0.4;
    star.holeRatio = 0.3;
    star.completion = leaf.completion;
    star.sweepStart = 0.4;
    style(star, leaf.drawMode, 12);
    CrossDrawerParameters cross;
    cross.center = center;
    cross.length = 1000;
    cross.thickness = 240;
    cross.angle = 0.3;
    cross.capStyle = 2;
    style(cross, leaf.drawMode, 12);
    LineDrawerParameters line;
    // Five points, and `pointCount` must match how many of them are used.
    line.points = {Vector(200, 200), {800, 900}, {1200, 250}, {1700, 880}, {1750, 300}};
    line.pointCount = 5;
    line.center = center;
    line.radius = 450;
    line.sides = 7;
    line.length = 0.8;
    line.alignment = 0.3;
    line.width = 60;
    style(line, leaf.drawMode, 12);

    for (auto _ : state) {
        state.PauseTiming();
        DrawerBench::clearWorld(world);
        // Fresh copies each frame give every frame the same input, whatever the drawer writes
        // through the pointer it receives.
        PolygonDrawerParameters starCall = star;
        CrossDrawerParameters crossCall = cross;
        LineDrawerParameters lineCall = line;
        // Matches the host setting above: 1 for the all-threads run and `kOneThread` for the
        // single-thread run.
        const int threadCount = allThreads ? 1 : DrawerBench::kOneThread;
        starCall.threadCount = crossCall.threadCount = lineCall.threadCount = threadCount;
        state.ResumeTiming();
        if (drawWith(leaf.family, world, starCall, crossCall, lineCall)) state.SkipWithError("drawer failed");
    }
    benchmark::DoNotOptimize(world.def()->data);
}

// ---- fixed workloads against Cairo ----

enum class Kind { Polygon, Star, ButtCross, RoundCross, Polyline, Arc, PolygonOutline };

// One random shape: its centre, its size in pixels, its turn in radians from 0 to 2 pi, and its
// colour channels from 0 to 1.
struct Instance {
    Vector at;
    double size, angle;
    float red, green, blue;
};

struct LineWorkload {
    Kind kind;
    std::vector<Instance> instances;
    // A rough estimate of the pixels the workload covers, used for the megapixels-per-second
    // figure.
    double coveredPixels = 0.0;
};

constexpr int kLineShapes = 300;
constexpr double kOpacity = 0.7;
constexpr double kLineWidth = 8.0;

LineWorkload makeLineWorkload(Kind kind) {
    // A fixed seed plus the kind gives each kind its own shapes, the same ones in every run.
    std::mt19937 random(20240614u + static_cast<unsigned>(kind));
    std::uniform_real_distribution<double> x(0.0, kWidth), y(0.0, kHeight), size(20.0, 240.0), turn(0.0, 2 * kPi);
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    LineWorkload w{kind, {}, 0.0};
    for (int i = 0; i < kLineShapes; ++i) {
        // The elements of a braced initialiser are evaluated left to right, so the random draws
        // always come in the order x, y, size, turn, red, green, blue.
        const Instance s{{x(random), y(random)}, size(random),    turn(random),
                         channel(random),        channel(random), channel(random)};
        w.instances.push_back(s);
        const double r = 0.5 * s.size;
        switch (kind) {
            // Area estimates per shape. A pentagon of radius r covers 2.5 r squared times sin 72
            // degrees, so size 100 gives about 5944. The cross counts two arms of length size and
            // width 0.2 times size, 4000 for size 100, with the overlap counted twice. Lines count
            // their length times the 8-pixel width: three segments of about size each, three
            // quarters of a circumference, or a hexagon perimeter of 6r.
            case Kind::Polygon: w.coveredPixels += 2.5 * r * r * std::sin(2 * kPi / 5); break;
            case Kind::Star: w.coveredPixels += 1.2 * r * r; break;
            case Kind::ButtCross:
            case Kind::RoundCross: w.coveredPixels += 2 * s.size * 0.2 * s.size; break;
            case Kind::Polyline: w.coveredPixels += 3 * s.size * kLineWidth; break;
            case Kind::Arc: w.coveredPixels += 0.75 * 2 * kPi * r * kLineWidth; break;
            case Kind::PolygonOutline: w.coveredPixels += 6 * r * kLineWidth; break;
        }
    }
    return w;
}

const LineWorkload& workloadOf(Kind kind) {
    // Built once on the first call. The loop runs from 0 to PolygonOutline, so Kind must stay
    // numbered from 0 with PolygonOutline last for the index below to match.
    static const std::vector<LineWorkload> workloads = [] {
        std::vector<LineWorkload> all;
        for (int k = 0; k <= static_cast<int>(Kind::PolygonOutline); ++k) all.push_back(makeLineWorkload(Kind(k)));
        return all;
    }();
    return workloads[static_cast<int>(kind)];
}

// The polyline of an instance: a zigzag of three segments across its size.
std::vector<Vector> zigzag(const Instance& s) {
    // `u` runs along the shape's angle and `v` across it. For size 100 (h = 50), the points are at
    // -50u, then -15u + 30v, then +15u - 30v, then +50u from the centre.
    const Vector u(std::cos(s.angle), std::sin(s.angle)), v(-u.y, u.x);
    const double h = 0.5 * s.size;
    return {s.at - h * u, s.at - 0.3 * h * u + 0.6 * h * v, s.at + 0.3 * h * u - 0.6 * h * v, s.at + h * u};
}

// The clear is part of each timed frame, as Cairo's helper clears its surface.
void drawLinesWithOrvane(const LineWorkload& w, Sim::World& world) {
    DrawerBench::clearWorld(world);
    PolygonDrawerParameters polygon;
    CrossDrawerParameters cross;
    LineDrawerParameters line;
    for (const Instance& s : w.instances) {
        const Orvane::Color<float> colour(1, s.red, s.green, s.blue);
        LineFamily family = LineFamily::Polygon;
        switch (w.kind) {
            case Kind::Polygon:
            case Kind::Star:
                // Only the struct for the current family is reset, so each instance starts from
                // defaults. The other two structs keep old values, but `drawWith` does not read
                // them.
                polygon = PolygonDrawerParameters();
                polygon.center = s.at;
                polygon.size = s.size;
                polygon.startAngle = s.angle;
                // A star depth of 0 gives a plain polygon, and 0.5 gives the star.
                polygon.starDepth = w.kind == Kind::Star ? 0.5 : 0.0;
                polygon.fillColor = colour;
                break;
            case Kind::ButtCross:
            case Kind::RoundCross:
                family = LineFamily::Cross;
                cross = CrossDrawerParameters();
                cross.center = s.at;
                cross.length = s.size;
                cross.thickness = 0.2 * s.size;
                cross.angle = s.angle;
                // Round crosses use cap style 2 and butt crosses use 1, matching the Cairo caps
                // below.
                cross.capStyle = w.kind == Kind::RoundCross ? 2 : 1;
                cross.fillColor = colour;
                break;
            default:
                family = w.kind == Kind::Polyline ? LineFamily::Polyline
                         : w.kind == Kind::Arc    ? LineFamily::LineCircle
                                                  : LineFamily::LinePolygon;
                line = LineDrawerParameters();
                line.pointCount = 4;
                // The zigzag's temporary vector lives until the end of the statement, so copying
                // its four points is complete before it goes.
                std::copy_n(zigzag(s).begin(), 4, line.points.begin());
                line.center = s.at;
                line.radius = 0.5 * s.size;
                line.startAngle = s.angle;
                line.sides = 6;
                // Three quarters of a turn, the same 1.5 pi that Cairo's arc spans below.
                line.length = w.kind == Kind::Arc ? 0.75 : 1.0;
                line.width = kLineWidth;
                line.fillColor = colour;
                break;
        }
        // Opacity and thread count are set after the switch because the reset above cleared them.
        polygon.opacity = cross.opacity = line.opacity = kOpacity;
        polygon.threadCount = cross.threadCount = line.threadCount = DrawerBench::kOneThread;
        // The drawer's return code is ignored here. A failing drawer would still be timed.
        drawWith(family, world, polygon, cross, line);
    }
}

// Cairo composites over what is drawn and samples pixel centres at +0.5: the shapes go in reverse order and
// shifted by half a pixel, so that both draw the same picture. Angles run clockwise from straight up.
void drawLinesWithCairo(const LineWorkload& w, cairo_t* cr) {
    cairo_translate(cr, 0.5, 0.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (auto it = w.instances.rbegin(); it != w.instances.rend(); ++it) {
        const Instance& s = *it;
        const double r = 0.5 * s.size;
        // Angles are measured clockwise from straight up in y-down coordinates: angle 0 gives (x,
        // y - radius) and pi/2 gives (x + radius, y).
        const auto at = [&](double angle, double radius) {
            return Vector(s.at.x + radius * std::sin(angle), s.at.y - radius * std::cos(angle));
        };
        cairo_set_source_rgba(cr, s.red, s.green, s.blue, kOpacity);
        switch (w.kind) {
            case Kind::Polygon:
            case Kind::Star: {
                // Ten points alternate between outer radius r and an inner radius. `r cos(pi/5)`
                // is the distance to the middle of a pentagon edge, so the polygon case lays its
                // inner points on the edges and draws a plain pentagon. For r = 50 the inner
                // radius is about 40.5, and the star's half of that is about 20.2.
                const double inner = w.kind == Kind::Star ? 0.5 * r * std::cos(kPi / 5) : r * std::cos(kPi / 5);
                for (int i = 0; i < 10; ++i) {
                    const Vector p = at(s.angle + i * kPi / 5, i % 2 ? inner : r);
                    // With no current point, Cairo's `line_to` acts as `move_to`, so the first
                    // point starts the path. Each fill or stroke clears the path for the next
                    // shape.
                    cairo_line_to(cr, p.x, p.y);
                }
                cairo_close_path(cr);
                cairo_fill(cr);
                break;
            }
            case Kind::ButtCross:
            case Kind::RoundCross: {
                const Vector u(std::cos(s.angle), std::sin(s.angle)), v(-u.y, u.x);
                // Two strokes of length 2r = size, along `u` and across it, each 0.2 times size
                // wide.
                for (const Vector& axis : {u, v}) {
                    cairo_move_to(cr, s.at.x - r * axis.x, s.at.y - r * axis.y);
                    cairo_line_to(cr, s.at.x + r * axis.x, s.at.y + r * axis.y);
                }
                // The cap and width are read at stroke time, so setting them after building the
                // path still applies to it.
                cairo_set_line_cap(cr, w.kind == Kind::RoundCross ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
                cairo_set_line_width(cr, 0.2 * s.size);
                cairo_stroke(cr);
                break;
            }
            case Kind::Polyline:
                for (const Vector& p : zigzag(s)) cairo_line_to(cr, p.x, p.y);
                break;
            // Cairo counts angles from +x towards +y, so the drawer's "up turned by angle" is
            // Cairo's angle minus pi/2. The arc spans 1.5 pi from there.
            case Kind::Arc: cairo_arc(cr, s.at.x, s.at.y, r, s.angle - 0.5 * kPi, s.angle + 1.0 * kPi); break;
            case Kind::PolygonOutline:
                // The seventh point returns to the first without `close_path`, so the outline ends
                // with round caps there instead of a join.
                for (int i = 0; i <= 6; ++i) {
                    const Vector p = at(s.angle + i * kPi / 3, r);
                    cairo_line_to(cr, p.x, p.y);
                }
                break;
        }
        // All three line kinds share the same round caps, 8-pixel width and stroke.
        if (w.kind == Kind::Polyline || w.kind == Kind::Arc || w.kind == Kind::PolygonOutline) {
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, kLineWidth);
            cairo_stroke(cr);
        }
    }
}

// Times only Cairo through the shared frame helper and reports milliseconds and megapixels per
// second from the workload's covered-pixel estimate.
void BM_CairoLines(benchmark::State& state, Kind kind) {
    const LineWorkload& w = workloadOf(kind);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    double elapsedMs = 0.0;
    for (auto _ : state) {
        elapsedMs += DrawerBench::cairoFrame(surface, [&](cairo_t* cr) { drawLinesWithCairo(w, cr); });
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_surface_destroy(surface);
    DrawerBench::reportFrames(state, w.coveredPixels, elapsedMs);
}

void BM_Lines(benchmark::State& state, Kind kind) {
    const LineWorkload& w = workloadOf(kind);
    // Cairo's time for the same workload is measured before the drawer loop and in the same run.
    const double cairoMs = DrawerBench::cairoMilliseconds([&](cairo_t* cr) { drawLinesWithCairo(w, cr); });
    // One host thread, matching the `kOneThread` set in each instance's parameters.
    BenchHost::get().host.setThreadCount(1);
    Sim::World world(kWidth, kHeight, Sim::BitDepth::Eight);
    double elapsedMs = 0.0;
    for (auto _ : state) {
        elapsedMs += DrawerBench::timeFrame([&] { drawLinesWithOrvane(w, world); });
        benchmark::DoNotOptimize(world.def()->data);
    }
    // Reports the drawer's frame time, its megapixels per second and its ratio to Cairo.
    DrawerBench::reportAgainstCairo(state, w.coveredPixels, elapsedMs, cairoMs);
}

// ---- registration ----

const bool lineBenchmarksRegistered = [] {
    // Each leaf gets one benchmark per depth, each run with allThreads 0 and 1 and reported in
    // real time.
    for (const LineLeaf& leaf : kLeaves) {
        for (const auto& [depth, depthName] : DrawerBench::kDepths) {
            const std::string name = std::string("BM_") + leaf.name + "/" + depthName;
            benchmark::RegisterBenchmark(name.c_str(), BM_LineLeaf, leaf, depth)
                ->ArgName("allThreads")
                ->Arg(0)
                ->Arg(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::Polygon, "Pentagons"},
        {Kind::Star, "Stars"},
        {Kind::ButtCross, "ButtCrosses"},
        {Kind::RoundCross, "RoundCrosses"},
        {Kind::Polyline, "Polylines"},
        {Kind::Arc, "Arcs"},
        {Kind::PolygonOutline, "HexagonOutlines"},
    };
    // Each kind gets a Cairo benchmark and a drawer benchmark. The names end in 300, the count in
    // `kLineShapes`.
    for (const auto& [kind, name] : kinds) {
        benchmark::RegisterBenchmark((std::string("BM_Cairo") + name + "300").c_str(), BM_CairoLines, kind)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_") + name + "300").c_str(), BM_Lines, kind)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
