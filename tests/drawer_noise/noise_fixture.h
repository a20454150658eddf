// Drawing noise shapes into simulated-host worlds: blocks whose noise is one constant value, so coverage and colour
// show alone, and the flat and texture entries.
#pragma once

#include <gtest/gtest.h>

#include "Drawer/NoiseDrawer.h"
#include "Drawer/NoiseTextureDrawer.h"
#include "drawer/drawer_fixture.h"

namespace NoiseTesting {

// A rectangle (shape 1) or circle (shape 2) at `center` whose noise is the highlight everywhere (contrast 0,
// brightness 0.5): opaque white over an opaque black shadow.
inline Drawer::NoiseDrawerParameters highlighted(int shape, Drawer::Vector center, double size) {
    Drawer::NoiseDrawerParameters p;
    p.shape = shape;
    p.center = center;
    p.width = size;
    p.height = size;
    p.radius = size / 2;
    p.contrast = 0.0;
    p.brightness = 0.5;
    return p;
}

class NoiseTest : public DrawerTesting::DrawerTest {
public:
    PF_Err draw(Sim::World& world, Drawer::NoiseDrawerParameters params) {
        return Drawer::NoiseDrawer::execute(inData(), *suites, DrawerTesting::bpcOf(world.depth()), nullptr,
                                            world.def(), &params);
    }
    PF_Err drawTexture(Sim::World& world, Drawer::NoiseDrawerParameters& params,
                       const Common::StaticParameters& statics) {
        return Drawer::NoiseTextureDrawer::execute(inData(), *suites, DrawerTesting::bpcOf(world.depth()), nullptr,
                                                   world.def(), &params, statics);
    }
};

}  // namespace NoiseTesting
