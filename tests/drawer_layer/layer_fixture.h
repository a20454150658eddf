// Drawing layer images into simulated-host worlds: small source images, blocks that place them pixel for pixel,
// and the flat and texture entries.
#pragma once

#include <gtest/gtest.h>

#include "Drawer/LayerDrawer.h"
#include "Drawer/LayerTextureDrawer.h"
#include "drawer/drawer_fixture.h"

namespace LayerTesting {

// A source of `width` x `height` pixels of one colour.
inline Sim::World solidSource(int width, int height, Sim::BitDepth depth, const Sim::Color& colour) {
    Sim::World world(width, height, depth);
    world.fill(colour);
    return world;
}

// The whole source drawn unscaled and unturned with its centre at `position`, plain.
inline Drawer::LayerDrawerParameters placed(const Sim::World& source, Drawer::Vector position) {
    Drawer::LayerDrawerParameters p;
    p.region = Orvane::Rect<int>(0, 0, source.width(), source.height());
    p.position = position;
    return p;
}

class LayerTest : public DrawerTesting::DrawerTest {
public:
    PF_Err draw(Sim::World& world, Sim::World& source, Drawer::LayerDrawerParameters params) {
        return Drawer::LayerDrawer::execute(inData(), *suites, DrawerTesting::bpcOf(world.depth()), source.def(),
                                            world.def(), &params);
    }
    PF_Err drawTexture(Sim::World& world, Sim::World& source, Drawer::LayerDrawerParameters& params,
                       const Common::StaticParameters& statics) {
        return Drawer::LayerTextureDrawer::execute(inData(), *suites, DrawerTesting::bpcOf(world.depth()),
                                                   source.def(), world.def(), &params, statics);
    }

protected:
    const std::vector<Sim::AreaSample>& areaSamples() { return host.records().areaSamples; }
};

}  // namespace LayerTesting
