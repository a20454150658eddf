// Rectangle, quadrangle and triangle texture drawers at 1920 x 1080: every leaf at the three depths, on one thread
// and on all host threads, drawing one large shape on a sprite plane tilted by 50 degrees and seen through a
// pinhole camera, with and without the depth colour. Reported as milliseconds per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "AEGP_SuiteHandler.h"
#include "App/RenderParameters.h"
#include "Drawer/QuadrangleTextureDrawer.h"
#include "Drawer/RectangleTextureDrawer.h"
#include "Drawer/TriangleTextureDrawer.h"
#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/world.h"

namespace {

using Drawer::Vector;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kOneThread = 1 << 20;  // a thread count no shape reaches: every shape on the calling thread

template <typename P>
P styled(P p, int mode) {
    p.drawMode = mode;
    p.strokeWidth = 12;
    p.opacity = 0.7;
    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.5f, 0.2f);
    p.strokeColor = Orvane::Color<float>(1, 0.1f, 0.3f, 0.8f);
    return p;
}

// Shapes on the plane, centred on the sprite.
Drawer::RectangleDrawerParameters rectangleShape(int mode) {
    Drawer::RectangleDrawerParameters p;
    p.size = Vector(1000, 600);
    p.angle = 0.3;
    return styled(p, mode);
}

Drawer::QuadrangleDrawerParameters quadrangleShape(int mode) {
    Drawer::QuadrangleDrawerParameters p;
    p.points = {Vector(-500, -350), Vector(450, -300), Vector(520, 380), Vector(-420, 300)};
    return styled(p, mode);
}

Drawer::TriangleDrawerParameters triangleShape(int mode) {
    Drawer::TriangleDrawerParameters p;
    p.points = {Vector(-500, -350), Vector(520, -200), Vector(-100, 420)};
    return styled(p, mode);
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

template <typename ShapeDrawer, typename P>
void BM_PolyTextureLeaf(benchmark::State& state, P shape, Sim::BitDepth depth, bool zDepth) {
    Sim::Host host;
    Sim::CommandScope scope(host);
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    const bool allThreads = state.range(0) != 0;
    host.setThreadCount(allThreads ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1);
    Sim::World world(kWidth, kHeight, depth);
    const Common::StaticParameters statics = tiltedStatics(zDepth);
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(world.def()->data, 0, static_cast<std::size_t>(world.rowbytes()) * world.height());
        P call = shape;  // execute scales the block in place
        call.threadCount = allThreads ? 1 : kOneThread;
        state.ResumeTiming();
        if (ShapeDrawer::execute(scope.inData(), suites, bpcOf(depth), nullptr, world.def(), &call, statics)) {
            state.SkipWithError("drawer failed");
        }
    }
}

template <typename ShapeDrawer, typename P>
void registerShape(const std::string& shape, P (*make)(int)) {
    const std::pair<int, const char*> modes[] = {{1, "Fill"}, {2, "Stroke"}, {3, "FillStroke"}};
    const std::pair<Sim::BitDepth, const char*> depths[] = {
        {Sim::BitDepth::Eight, "8bit"}, {Sim::BitDepth::Sixteen, "16bit"}, {Sim::BitDepth::Float, "float"}};
    for (const auto& [mode, modeName] : modes) {
        for (const auto& [depth, depthName] : depths) {
            for (bool zDepth : {false, true}) {
                const std::string name =
                    "BM_" + shape + modeName + "Texture/" + depthName + (zDepth ? "/zDepth" : "");
                benchmark::RegisterBenchmark(name.c_str(), BM_PolyTextureLeaf<ShapeDrawer, P>, make(mode), depth,
                                             zDepth)
                    ->ArgName("allThreads")
                    ->Arg(0)
                    ->Arg(1)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
}

const bool registered = [] {
    registerShape<Drawer::RectangleTextureDrawer>("Rectangle", rectangleShape);
    registerShape<Drawer::QuadrangleTextureDrawer>("Quadrangle", quadrangleShape);
    registerShape<Drawer::TriangleTextureDrawer>("Triangle", triangleShape);
    return true;
}();

}  // namespace
