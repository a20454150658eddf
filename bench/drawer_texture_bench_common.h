// What the texture drawer benchmarks share: a sprite plane tilted by 50 degrees seen through a pinhole camera, and
// the run of one shape's leaf on it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "AEGP_SuiteHandler.h"
#include "Common/RenderParameters.h"
#include "drawer_bench_common.h"
#include "sim/command_scope.h"
#include "sim/host.h"
#include "sim/world.h"

namespace DrawerBench {

inline Common::StaticParameters tiltedStatics(bool zDepth) {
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

// One frame: `shape` drawn by ShapeDrawer::execute on the tilted plane; range(0) picks all host threads.
template <typename ShapeDrawer, typename P>
void BM_TextureLeaf(benchmark::State& state, P shape, Sim::BitDepth depth, bool zDepth) {
    Sim::Host host;
    Sim::CommandScope scope(host);
    AEGP_SuiteHandler suites(scope.inData()->pica_basicP);
    const bool allThreads = state.range(0) != 0;
    host.setThreadCount(allThreads ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1);
    Sim::World world(kWidth, kHeight, depth);
    const Common::StaticParameters statics = tiltedStatics(zDepth);
    for (auto _ : state) {
        state.PauseTiming();
        clearWorld(world);
        P call = shape;  // execute scales the block in place
        call.threadCount = allThreads ? 1 : kOneThread;
        state.ResumeTiming();
        if (ShapeDrawer::execute(scope.inData(), suites, bpcOf(depth), nullptr, world.def(), &call, statics)) {
            state.SkipWithError("drawer failed");
        }
    }
}

// Registers `shape` at every depth, with and without the depth colour, as <prefix>/<depth>[/zDepth].
template <typename ShapeDrawer, typename P>
void registerTextureLeaf(const std::string& prefix, const P& shape) {
    for (const auto& [depth, depthName] : kDepths) {
        for (bool zDepth : {false, true}) {
            const std::string name = prefix + "/" + depthName + (zDepth ? "/zDepth" : "");
            benchmark::RegisterBenchmark(name.c_str(), BM_TextureLeaf<ShapeDrawer, P>, shape, depth, zDepth)
                ->ArgName("allThreads")
                ->Arg(0)
                ->Arg(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

// The shape in draw mode `mode` with the benchmarks' stroke, opacity and colours.
template <typename P>
P styledShape(P p, int mode) {
    p.drawMode = mode;
    p.strokeWidth = 12;
    p.opacity = 0.7;
    p.fillColor = Orvane::Color<float>(1, 0.9f, 0.5f, 0.2f);
    p.strokeColor = Orvane::Color<float>(1, 0.1f, 0.3f, 0.8f);
    return p;
}

// Registers the leaf of each draw mode, its shape from make(mode), as BM_<shape><Fill|Stroke|FillStroke>Texture.
template <typename ShapeDrawer, typename P>
void registerTextureShape(const std::string& shape, P (*make)(int)) {
    const std::pair<int, const char*> modes[] = {{1, "Fill"}, {2, "Stroke"}, {3, "FillStroke"}};
    for (const auto& [mode, modeName] : modes) {
        registerTextureLeaf<ShapeDrawer>("BM_" + shape + modeName + "Texture", make(mode));
    }
}

}  // namespace DrawerBench
