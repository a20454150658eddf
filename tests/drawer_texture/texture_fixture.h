// Drawing circle textures into simulated-host worlds, with sprite records built in the tests.
#pragma once

#include <utility>

#include "App/RenderParameters.h"
#include "Drawer/CircleTextureDrawer.h"
#include "drawer/drawer_fixture.h"

namespace TextureTesting {

// The identity record: the sprite plane is the output world and the camera shows it unchanged.
inline Common::StaticParameters identityStatics() {
    Common::StaticParameters statics;
    statics.scale = 1.0;
    statics.perspective = 1.0;
    statics.downsample = Orvane::Vector2<double>(1.0, 1.0);
    statics.spriteStaticParameters = std::make_unique<Common::SpriteStaticParameters>();
    Common::SpriteStaticParameters& sprite = *statics.spriteStaticParameters;
    sprite.perspectiveRatio = 1.0;
    sprite.project = [](const Orvane::Vector3<double>& p) { return std::make_pair(p, true); };
    sprite.depthFactor = [](double depth) { return static_cast<float>(depth); };
    sprite.zColor1 = Orvane::Color<float>(1.0f, 1.0f, 0.0f, 0.0f);
    sprite.zColor2 = Orvane::Color<float>(1.0f, 0.0f, 0.0f, 1.0f);
    return statics;
}

// A pinhole camera `distance` in front of the plane z = 0, looking along +z at the point `centre` of the
// output: a point at depth z shows at centre + (p - centre) x distance / (distance + z), its depth distance + z.
inline Common::ProjectFunc pinhole(Orvane::Vector2<double> centre, double distance) {
    return [centre, distance](const Orvane::Vector3<double>& p) {
        const double depth = distance + p.z;
        if (depth <= 0.0) return std::make_pair(Orvane::Vector3<double>(), false);
        const double k = distance / depth;
        return std::make_pair(
            Orvane::Vector3<double>(centre.x + (p.x - centre.x) * k, centre.y + (p.y - centre.y) * k, depth), true);
    };
}

class TextureTest : public DrawerTesting::DrawerTest {
protected:
    PF_Err drawTexture(Sim::World& world, Drawer::CircleDrawerParameters params,
                       const Common::StaticParameters& statics) {
        return Drawer::CircleTextureDrawer::execute(inData(), *suites, DrawerTesting::bpcOf(world.depth()), nullptr,
                                                    world.def(), &params, statics);
    }
};

}  // namespace TextureTesting
