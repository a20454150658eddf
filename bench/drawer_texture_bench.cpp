// Circle texture drawers at 1920 x 1080: every leaf at the three depths, on one thread and on all host threads,
// drawing one large ring on a sprite plane tilted by 50 degrees and seen through a pinhole camera, with and
// without the depth colour. Reported as milliseconds per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "AEGP_SuiteHandler.h"
#include "App/RenderParameters.h"
#include "Drawer/CircleTextureDrawer.h"
#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/world.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kOneThread = 1 << 20;  // a thread count no shape reaches: every shape on the calling thread

enum class Leaf { Fill, Stroke, FillStroke, WipingFill, WipingStroke, WipingFillStroke };

Drawer::CircleDrawerParameters leafShape(Leaf leaf) {
    Drawer::CircleDrawerParameters p;
    p.size = 900;
    p.holeRatio = 0.3;
    p.strokeWidth = 12;
    p.opacity = 0.7;
    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.5f, 0.2f);
    p.strokeColor = Orvane::Color<float>(1, 0.1f, 0.3f, 0.8f);
    p.drawMode = leaf == Leaf::Stroke || leaf == Leaf::WipingStroke           ? 2
                 : leaf == Leaf::FillStroke || leaf == Leaf::WipingFillStroke ? 3
                                                                              : 1;
    if (leaf == Leaf::WipingFill || leaf == Leaf::WipingStroke || leaf == Leaf::WipingFillStroke) {
        p.completion = 0.7;
        p.sweepStart = 0.4;
    }
    return p;
}

Common::StaticParameters tiltedStatics(bool zDepth) {
    Common::StaticParameters statics;
    statics.zDepth = zDepth;
    statics.scale = 1.0;
    statics.perspective = 1.0;
    statics.downsample = Orvane::Vector2<double>(1.0, 1.0);
    statics.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>();
    Common::SpriteStaticParameters& sprite = *statics.spriteStaticParameters;
    sprite.perspectiveRatio = 1.0;
    sprite.position = Orvane::Vector3<double>(kWidth * 0.5, kHeight * 0.5, 0.0);
    const double tilt = 50.0 * 0.017453292519943295;
    sprite.frame.y = Orvane::Vector3<double>(0.0, std::cos(tilt), std::sin(tilt));
    sprite.project = [](const Orvane::Vector3<double>& p) {
        const double depth = 1500.0 + p.z;
        const double k = 1500.0 / depth;
        return std::make_pair(Orvane::Vector3<double>(kWidth * 0.5 + (p.x - kWidth * 0.5) * k,
                                                      kHeight * 0.5 + (p.y - kHeight * 0.5) * k, depth),
                              depth > 0.0);
    };
    sprite.depthFactor = [](double depth) {
        return static_cast<float>(std::clamp((depth - 1200.0) / 600.0, 0.0, 1.0));
    };
    sprite.zColor1 = Orvane::Color<float>(1, 1, 0.2f, 0.1f);
    sprite.zColor2 = Orvane::Color<float>(1, 0.1f, 0.2f, 1);
    return statics;
}

Orvane::Bpc bpcOf(Sim::BitDepth depth) {
    return depth == Sim::BitDepth::Eight     ? Orvane::Bpc::Bits8
           : depth == Sim::BitDepth::Sixteen ? Orvane::Bpc::Bits16
                                             : Orvane::Bpc::Float32;
}

void BM_CircleTextureLeaf(benchmark::State& state, Leaf leaf, Sim::BitDepth depth, bool zDepth) {
    Sim::Host host;
    Sim::CommandScope scope(host);
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    const bool allThreads = state.range(0) != 0;
    host.setThreadCount(allThreads ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1);
    Sim::World world(kWidth, kHeight, depth);
    const Common::StaticParameters statics = tiltedStatics(zDepth);
    const Drawer::CircleDrawerParameters params = leafShape(leaf);
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(world.def()->data, 0, static_cast<std::size_t>(world.rowbytes()) * world.height());
        Drawer::CircleDrawerParameters call = params;  // execute scales the block in place
        call.threadCount = allThreads ? 1 : kOneThread;
        state.ResumeTiming();
        if (Drawer::CircleTextureDrawer::execute(scope.inData(), suites, bpcOf(depth), nullptr, world.def(), &call,
                                                 statics)) {
            state.SkipWithError("drawer failed");
        }
    }
}

const bool registered = [] {
    const std::pair<Leaf, const char*> leaves[] = {
        {Leaf::Fill, "Fill"},
        {Leaf::Stroke, "Stroke"},
        {Leaf::FillStroke, "FillStroke"},
        {Leaf::WipingFill, "WipingFill"},
        {Leaf::WipingStroke, "WipingStroke"},
        {Leaf::WipingFillStroke, "WipingFillStroke"},
    };
    const std::pair<Sim::BitDepth, const char*> depths[] = {
        {Sim::BitDepth::Eight, "8bit"}, {Sim::BitDepth::Sixteen, "16bit"}, {Sim::BitDepth::Float, "float"}};
    for (const auto& [leaf, leafName] : leaves) {
        for (const auto& [depth, depthName] : depths) {
            for (bool zDepth : {false, true}) {
                const std::string name =
                    std::string("BM_CircleTexture") + leafName + "/" + depthName + (zDepth ? "/zDepth" : "");
                benchmark::RegisterBenchmark(name.c_str(), BM_CircleTextureLeaf, leaf, depth, zDepth)
                    ->ArgName("allThreads")
                    ->Arg(0)
                    ->Arg(1)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    return true;
}();

}  // namespace
