// A layer with masks or text outlines and a command of an effect on it, for the
// mask and text-outline tests. The process-wide time resolution is set to 1/30 s
// and restored at the end.
#pragma once

#include <memory>
#include <vector>

#include "OrvaneTime.h"
#include "sim/masks.h"
#include "support/project_support.h"

namespace PathsTest {

constexpr int kPluginId = 1;

// A closed square with its corner at the origin: total length 4 x side.
inline Sim::BezierPath square(double side) {
    return Sim::polygonPath({{0.0, 0.0}, {side, 0.0}, {side, side}, {0.0, side}});
}

// An open straight path from (0, y) to (length, y).
inline Sim::BezierPath line(double length, double y = 0.0) {
    return Sim::polygonPath({{0.0, y}, {length, y}}, false);
}

class PathsFixture : public TestSupport::ProjectTest {
protected:
    void SetUp() override {
        savedResolution = Common::Time::TIME_RESOLUTION;
        Common::Time::TIME_RESOLUTION = 1.0 / 30.0;
        effect = &applyStandIn(layer, "PathsTestEffect", {});
    }
    void TearDown() override {
        Common::Time::TIME_RESOLUTION = savedResolution;
        TestSupport::ProjectTest::TearDown();
    }

    // A command of the effect on its layer at the downsampling 1 / factor.
    PF_InData* command(A_u_long downsample = 1) {
        Sim::CommandSetup setup;
        setup.effect = effect;
        setup.layer = &layer;
        setup.timeScale = comp.timeScale();
        setup.timeStep = comp.timeStep();
        setup.downsampleX = {1, downsample};
        setup.downsampleY = {1, downsample};
        scope.reset();
        scope = std::make_unique<Sim::CommandScope>(host, setup);
        return scope->inData();
    }

    std::vector<Sim::PathCheckoutRecord> checkouts() { return host.paths().checkouts(); }

    Sim::EffectInstance* effect = nullptr;
    double savedResolution = 0.0;
};

}  // namespace PathsTest
