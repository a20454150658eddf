// A simulated host with one command scope and suite handler for drawing shapes into test worlds.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "AEGP_SuiteHandler.h"
#include "Drawer/CircleDrawer.h"
#include "Drawer/FadedCircleDrawer.h"
#include "sim/command_scope.h"
#include "support/pixel_compare.h"
#include "support/sim_support.h"

namespace DrawerTesting {

inline Orvane::Bpc bpcOf(Sim::BitDepth depth) {
    // The return after the switch covers values outside the three named depths.
    switch (depth) {
        case Sim::BitDepth::Eight: return Orvane::Bpc::Bits8;
        case Sim::BitDepth::Sixteen: return Orvane::Bpc::Bits16;
        case Sim::BitDepth::Float: return Orvane::Bpc::Float32;
    }
    return Orvane::Bpc::Bits8;
}

// Chosen at compile time; any pixel type other than the 8- and 16-bit ones maps to Float.
template <typename Pixel>
constexpr Sim::BitDepth depthOf() {
    if constexpr (std::is_same_v<Pixel, PF_Pixel>) return Sim::BitDepth::Eight;
    if constexpr (std::is_same_v<Pixel, PF_Pixel16>) return Sim::BitDepth::Sixteen;
    return Sim::BitDepth::Float;
}

// An opaque white filled disc (the blocks the tests start from).
inline Drawer::CircleDrawerParameters disc(Drawer::Vector center, double size) {
    // All other parameters keep their defaults: mode, hole, opacity, blend, arc and wipe.
    Drawer::CircleDrawerParameters p;
    p.center = center;
    p.size = size;
    p.fillColor = Orvane::Color<float>(1.0f, 1.0f, 1.0f, 1.0f);
    p.strokeColor = Orvane::Color<float>(1.0f, 1.0f, 1.0f, 1.0f);
    return p;
}

class DrawerTest : public TestSupport::HostTest {
protected:
    // The suite handler was built from the scope's inData, so it is released first, then the
    // scope, then the host base.
    void TearDown() override {
        suites.reset();
        scope.reset();
        HostTest::TearDown();
    }

    PF_InData* inData() { return scope->inData(); }

    // The parameters are passed by pointer and the drawer writes into them, so callers pass a copy
    // when they need the original values.
    PF_Err drawCircle(Sim::World& world, Drawer::CircleDrawerParameters& params) {
        return Drawer::CircleDrawer::execute(inData(), *suites, bpcOf(world.depth()), nullptr, world.def(), &params);
    }
    PF_Err drawFaded(Sim::World& world, Drawer::CircleDrawerParameters& params) {
        return Drawer::FadedCircleDrawer::execute(inData(), *suites, bpcOf(world.depth()), nullptr, world.def(),
                                                  &params);
    }

    // Declaration order matters: the scope must exist before the suite handler below reads its
    // pica_basicP.
    std::unique_ptr<Sim::CommandScope> scope = std::make_unique<Sim::CommandScope>(host);
    std::unique_ptr<AEGP_SuiteHandler> suites = std::make_unique<AEGP_SuiteHandler>(scope->inData()->pica_basicP);
};

}  // namespace DrawerTesting
