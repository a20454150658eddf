// How soon a render or a bake stops once the user aborts; the time measured runs from the request to the command's
// return. At 1 and 8 host threads.
// BM_AbortLatency: the scenes whose loops run longest between polls, a Path atom scaled up 1,000 times along a mask
// (millions of stroke samples, each a host call) and a Molecule Locus trail of 2,000 instances along a mask under a
// Molecule Transform of 2,000 copies, aborted 0.3 s into the render as `orvane-render --time-limit 0.3` does.
// BM_AbortLatencyAcrossRun: a gap shows only when the request falls inside it, so the abort comes at several points
// across the whole run, in percent of the run's length without an abort (run_s): shape bakes of 5,000 births of a
// Molecule Transporter and of a Molecule Emitter (one layer each), a render of 4 million sprites (a Locus of
// 2,000 under a Molecule Transform of 2,000), whose sprites are moved, sorted and drawn after generation, a Dynamic
// Molecule Point of 16 million instances that all die unborn, listed and passed over without a sprite, and a render
// at the frame's sprite bound (a Locus of 4,096 under a Molecule Transform of 4,096: 16,777,216 sprites, 8.3 GB),
// whose stop includes letting go of all it holds, and an explosion at the bound (an Exploder of 131,072 under a
// Molecule Transform of 128, refused by the bound at its end); being long, the last two run once at each point. A
// count that walks two billion instances of a delayed Molecule Repeater over a Locus whose Number is keyed (each
// instance reads it at its own time) would run for hours, and a default Curve atom on a Locus of 100,000 sprites at
// Scale 77,782 % and Transition Scale 88,627 % (each stroke thousands of discs that cover the whole output) for
// minutes: their runs are taken as kEndlessRunLength, once at each point.
// BM_DrawerAbortLatency: every atom kind that draws, in every mode (Preview, Sprite, Sprite Z, Texture Z), on one
// shape covering a 2048 x 2048 frame and on a Locus of 1,000 sprites, each scaled up 200 times (in Preview by the
// Molecules effect's Scale), aborted 0.3 s into the render as `orvane-render --time-limit 0.3` does; the Noise atom
// sums 30 octaves, the Layer atom draws a frame-sized solid and the Path atom a mask across the frame.
// BM_CoveredShapeAbortLatency: a Noise atom of 30 octaves covering the frame, one sprite in every mode, under
// opaque Rectangles drawn before it over some of its rows (its top three quarters, its top half, all but a band
// across its middle), so that its costly rows come after rows that cost next to nothing; at 8 and 32 bits, on a
// 2048 x 2048 frame and, in Sprite mode, on a 5792 x 5792 one, aborted 0.5 s into the render.
// Each with transparent huge pages as the system sets them (thp 1) and off for the process (thp 0, as
// prctl(PR_SET_THP_DISABLE) turns them off), where the memory of a stopped frame is given back in 4 KiB pages.
// worst_ms is the longest latency; "finished" counts the runs that ended without hearing the abort.
#include <benchmark/benchmark.h>
#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "render/run/bake_job.h"
#include "render/scene/scene.h"
#include "support/scene_run.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kAbortScenes[] = {ORVANE_SOURCE_DIR "/bench/scenes/path-scale-100000.json",
                               ORVANE_SOURCE_DIR "/bench/scenes/locus-2000-transform-2000.json"};

constexpr std::chrono::milliseconds kAbortAfter(300);

void BM_AbortLatency(benchmark::State& state) {
    SceneTesting::SceneRun run(Render::loadScene(kAbortScenes[state.range(0)]), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        run.host.faults().cancelAbort();
        Clock::time_point requested;
        std::thread user([&] {
            std::this_thread::sleep_for(kAbortAfter);
            requested = Clock::now();
            run.host.faults().triggerAbort();
        });
        const PF_Err err = run.render().err;
        const auto returned = Clock::now();
        user.join();
        if (err != PF_Interrupt_CANCEL) {
            state.SkipWithError("the render was not stopped by the abort");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(returned - requested).count());
    }
}

// Taken as the length of a run that would last minutes or hours.
constexpr std::chrono::seconds kEndlessRunLength(20);

struct RunScene {
    const char* path;
    bool bake;  // a shape bake at the scene's time instead of a render
    bool endless = false;  // its run is taken as kEndlessRunLength
};

const RunScene kRunScenes[] = {{ORVANE_SOURCE_DIR "/bench/scenes/transporter-bake-5000-births.json", true},
                               {ORVANE_SOURCE_DIR "/bench/scenes/emitter-bake-5000-births.json", true},
                               {ORVANE_SOURCE_DIR "/bench/scenes/locus-under-transform-4m-sprites.json", false},
                               {ORVANE_SOURCE_DIR "/bench/scenes/point-dynamic-16m-instances.json", false},
                               {ORVANE_SOURCE_DIR "/bench/scenes/locus-under-transform-16m-sprites.json", false},
                               {ORVANE_SOURCE_DIR "/bench/scenes/exploder-under-transform-16m-sprites.json", false},
                               {ORVANE_SOURCE_DIR "/bench/scenes/repeater-delays-over-keyed-locus-number.json", false,
                                true},
                               {ORVANE_SOURCE_DIR "/bench/scenes/curve-atom-on-huge-sprites.json", false, true}};

// Transparent huge pages off for the process while it lives, or left as the system sets them.
class HugePages {
public:
    explicit HugePages(bool on) : off_(!on) {
        if (off_) prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
    }
    ~HugePages() {
        if (off_) prctl(PR_SET_THP_DISABLE, 0, 0, 0, 0);
    }
    HugePages(const HugePages&) = delete;
    HugePages& operator=(const HugePages&) = delete;

private:
    bool off_;
};

// A bake adds layers to its project: every run starts from a fresh one.
PF_Err runScene(const RunScene& scene, SceneTesting::SceneRun& run) {
    if (!scene.bake) return run.render().err;
    return Render::bakeLayer(run.driver, *run.layer, std::get<double>(run.spec.render.when), Render::BakeKind::Shape);
}

// The length of a run without an abort, the shorter of two, measured once per scene, thread count and huge pages.
Clock::duration unabortedLength(int scene, int threads, bool hugePages) {
    if (kRunScenes[scene].endless) return kEndlessRunLength;
    static std::map<std::tuple<int, int, bool>, Clock::duration> lengths;
    const auto key = std::make_tuple(scene, threads, hugePages);
    const auto found = lengths.find(key);
    if (found != lengths.end()) return found->second;
    const HugePages pages(hugePages);
    Clock::duration shortest = Clock::duration::max();
    for (int i = 0; i < 2; ++i) {
        SceneTesting::SceneRun run(Render::loadScene(kRunScenes[scene].path), threads);
        const auto start = Clock::now();
        runScene(kRunScenes[scene], run);
        shortest = std::min(shortest, Clock::now() - start);
    }
    return lengths[key] = shortest;
}

struct AbortedRun {
    PF_Err err = PF_Err_NONE;
    Clock::duration latency{};
    bool aborted = false;  // false when the run ended before the abort point
};

// `body` run on `run`'s project with the abort raised after abortAfter.
template <typename Body>
AbortedRun abortDuring(SceneTesting::SceneRun& run, Clock::duration abortAfter, Body body) {
    std::mutex mutex;
    std::condition_variable returnedSignal;
    bool returned = false;
    Clock::time_point requested;
    std::thread user([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (returnedSignal.wait_for(lock, abortAfter, [&] { return returned; })) return;
        requested = Clock::now();
        // As orvane-render raises the user's stop: heard by the host's own steps too, not only at the next poll.
        run.host.faults().raiseAbort();
    });
    AbortedRun result;
    result.err = body();
    const auto end = Clock::now();
    {
        std::lock_guard<std::mutex> lock(mutex);
        returned = true;
    }
    returnedSignal.notify_one();
    user.join();
    result.aborted = requested != Clock::time_point();
    result.latency = end - requested;
    return result;
}

// One run on a fresh project with the abort raised after abortAfter.
AbortedRun abortRun(int scene, int threads, bool hugePages, Clock::duration abortAfter) {
    const HugePages pages(hugePages);
    SceneTesting::SceneRun run(Render::loadScene(kRunScenes[scene].path), threads);
    return abortDuring(run, abortAfter, [&] { return runScene(kRunScenes[scene], run); });
}

void BM_AbortLatencyAcrossRun(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(2));
    const bool hugePages = state.range(3) != 0;
    const auto abortAfter = unabortedLength(scene, threads, hugePages) * state.range(1) / 100;
    int finished = 0;
    double worst = 0.0;
    for (auto _ : state) {
        // A run faster than the measured one may end before the abort point: it is run again.
        AbortedRun run;
        for (int attempt = 0; attempt < 3 && !run.aborted; ++attempt) run = abortRun(scene, threads, hugePages, abortAfter);
        if (!run.aborted) {
            state.SkipWithError("the run ended before the abort point");
            break;
        }
        if (run.err != PF_Interrupt_CANCEL) ++finished;
        const double latency = std::chrono::duration<double>(run.latency).count();
        worst = std::max(worst, latency);
        state.SetIterationTime(latency);
    }
    state.counters["run_s"] = std::chrono::duration<double>(unabortedLength(scene, threads, hugePages)).count();
    state.counters["finished"] = finished;
    state.counters["worst_ms"] = worst * 1000.0;
}

const char* const kDrawingAtoms[] = {"Circle",  "Cross",      "Curve",     "Layer",   "Line",    "Noise",
                                     "Path",    "Polygon",    "Quadrangle", "Rectangle", "Triangle"};
const char* const kSpriteModeNames[] = {"Preview", "Sprite", "Sprite Z", "Texture Z"};

// The atom of `kind` in `mode` on a Locus of `sprites` sprites, all scaled up 200 times.
std::string drawerScene(const std::string& kind, const std::string& mode, int sprites) {
    const std::string atomParams = kind == "Noise" ? R"(, "Noise Octaves": 30)" : "";
    const std::string previewScale = mode == "Preview" ? R"(, "Scale": 20000)" : "";
    return R"({"composition": {"width": 2048, "height": 2048, "frameRate": 30, "duration": 4},
               "layers": [{"name": "Source", "source": {"solid": [1, 0.8, 0.4, 0.2]}},
                          {"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
                           "masks": [{"vertices": [{"p": [100, 200]}, {"p": [1900, 100]}, {"p": [1800, 1900]},
                                                   {"p": [200, 1800]}]}],
                           "effects": [{"matchName": "Orvane)" +
           kind + R"(Atom", "params": {"Molecule ID": "Molecule 1")" + atomParams + R"(}},
                                       {"matchName": "OrvaneMoleculeLocus",
                                        "params": {"Molecule ID": "Molecule 1", "Number": )" +
           std::to_string(sprites) + R"(, "Scale": 20000, "Transition Scale": 20000}},
                                       {"matchName": "OrvaneMolecules",
                                        "params": {"Mode": ")" +
           mode + R"(", "All Molecules": true, "Layer 1": "Source",
                                                   "Path 1": {"layer": "Molecules", "mask": 1})" +
           previewScale + R"(}}]}],
               "render": {"layer": "Molecules", "time": 1}})";
}

// Renders the scene on a fresh project each iteration, aborted after abortAfter. A render that ended before the
// abort, or without hearing it, stopped no later than its limit: it counts as finished.
void measureRenderAborts(benchmark::State& state, const std::string& scene, int threads, Clock::duration abortAfter,
                         const std::string& label) {
    int finished = 0;
    double worst = 0.0;
    for (auto _ : state) {
        SceneTesting::SceneRun run(Render::parseScene(scene), threads);
        const AbortedRun aborted = abortDuring(run, abortAfter, [&] { return run.render().err; });
        const bool stopped = aborted.aborted && aborted.err == PF_Interrupt_CANCEL;
        if (!stopped) ++finished;
        const double latency = stopped ? std::chrono::duration<double>(aborted.latency).count() : 0.0;
        worst = std::max(worst, latency);
        state.SetIterationTime(latency);
    }
    state.SetLabel(label);
    state.counters["finished"] = finished;
    state.counters["worst_ms"] = worst * 1000.0;
}

void BM_DrawerAbortLatency(benchmark::State& state) {
    const std::string kind = kDrawingAtoms[state.range(0)];
    const std::string mode = kSpriteModeNames[state.range(1)];
    const int sprites = state.range(2) != 0 ? 1000 : 1;
    measureRenderAborts(state, drawerScene(kind, mode, sprites), static_cast<int>(state.range(3)), kAbortAfter,
                        kind + " " + mode + (sprites > 1 ? " sprites" : " one"));
}

// The opaque Rectangle atoms over a frame of side `side`: a centre row and a height each, in sixteenths of the side.
struct Cover {
    const char* name;
    std::vector<std::pair<int, int>> rectangles;
};

const Cover kCovers[] = {{"top three quarters", {{6, 12}}},
                         {"top half", {{4, 8}}},
                         {"all but a middle band", {{4, 8}, {13, 6}}}};

std::string coveredNoiseScene(const Cover& cover, const std::string& mode, int side, int bpc) {
    std::string rectangles;
    for (const auto& [centre, height] : cover.rectangles) {
        rectangles += R"({"matchName": "OrvaneRectangleAtom", "params": {"Molecule ID": "Molecule 1", "Position": [)" +
                      std::to_string(side / 2) + ", " + std::to_string(side * centre / 16) + R"(], "3": )" +
                      std::to_string(2 * side) + R"(, "4": )" + std::to_string(side * height / 16) +
                      R"(, "Fill Color": [1, 1, 1]}},)";
    }
    const std::string sideText = std::to_string(side);
    return R"({"composition": {"width": )" + sideText + R"(, "height": )" + sideText +
           R"(, "frameRate": 30, "duration": 4},
               "layers": [{"name": "Molecules", "source": {"solid": [0, 0, 0, 0]},
                           "effects": [{"matchName": "OrvaneNoiseAtom", "params": {"Molecule ID": "Molecule 1",
                                        "Noise Octaves": 30, "20": 100000, "21": 100000}},)" +
           rectangles + R"({"matchName": "OrvaneMoleculeLocus", "params": {"Molecule ID": "Molecule 1", "Number": 1}},
                                       {"matchName": "OrvaneMolecules", "params": {"All Molecules": true, "Mode": ")" +
           mode + R"("}}]}],
               "render": {"layer": "Molecules", "time": 1, "bpc": )" + std::to_string(bpc) + "}}";
}

constexpr std::chrono::milliseconds kCoveredAbortAfter(500);

void BM_CoveredShapeAbortLatency(benchmark::State& state) {
    const Cover& cover = kCovers[state.range(0)];
    const std::string mode = kSpriteModeNames[state.range(1)];
    const int side = state.range(4) != 0 ? 5792 : 2048;
    measureRenderAborts(state, coveredNoiseScene(cover, mode, side, static_cast<int>(state.range(3))),
                        static_cast<int>(state.range(2)), kCoveredAbortAfter,
                        std::string(cover.name) + " " + mode + " " + std::to_string(side));
}

}  // namespace

BENCHMARK(BM_AbortLatency)
    ->ArgNames({"scene", "threads"})
    ->ArgsProduct({{0, 1}, {1, 8}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_AbortLatencyAcrossRun)
    ->ArgNames({"scene", "percent", "threads", "thp"})
    ->ArgsProduct({{0, 1, 2, 3}, {10, 25, 40, 55, 70, 85}, {1, 8}, {1, 0}})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_AbortLatencyAcrossRun)
    ->ArgNames({"scene", "percent", "threads", "thp"})
    ->ArgsProduct({{4, 5, 6, 7}, {5, 25, 45, 65, 80, 95}, {1, 8}, {1, 0}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_DrawerAbortLatency)
    ->ArgNames({"atom", "mode", "sprites", "threads"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kDrawingAtoms) - 1, 1),
                   benchmark::CreateDenseRange(0, std::size(kSpriteModeNames) - 1, 1), {0, 1}, {1, 8}})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CoveredShapeAbortLatency)
    ->ArgNames({"cover", "mode", "threads", "bpc", "big"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kCovers) - 1, 1),
                   benchmark::CreateDenseRange(0, std::size(kSpriteModeNames) - 1, 1), {1, 8}, {8, 32}, {0}})
    ->Args({0, 1, 1, 8, 1})
    ->Args({0, 1, 8, 8, 1})
    ->Args({0, 1, 1, 32, 1})
    ->Args({0, 1, 8, 32, 1})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
