// Drawing rectangle, quadrangle and triangle textures into simulated-host worlds, beside their flat twins.
#pragma once

#include "Drawer/QuadrangleTextureDrawer.h"
#include "Drawer/RectangleTextureDrawer.h"
#include "Drawer/TriangleTextureDrawer.h"
#include "drawer_polygons/polygon_fixture.h"
#include "drawer_texture/texture_fixture.h"

namespace PolyTextureTesting {

using Drawer::QuadrangleDrawerParameters;
using Drawer::RectangleDrawerParameters;
using Drawer::TriangleDrawerParameters;
using Drawer::Vector;

// The block moved by `by` on the plane.
inline RectangleDrawerParameters shifted(RectangleDrawerParameters p, Vector by) {
    // The rectangle is placed by its centre, so only the centre moves.
    p.center = p.center + by;
    return p;
}
// This template covers the quadrangle and the triangle, moving each point. A rectangle takes the
// exact non-template overload above instead.
template <typename P>
P shifted(P p, Vector by) {
    for (Vector& point : p.points) point = point + by;
    return p;
}

// Each drawTexture overload calls the execute of its own shape. The block goes by pointer because
// execute can rewrite it in place, and the tests read the scaled fields afterwards.
class PolyTextureTest : public PolygonTesting::PolygonTest {
protected:
    PF_Err drawTexture(Sim::World& world, RectangleDrawerParameters& params, const Common::StaticParameters& s) {
        return Drawer::RectangleTextureDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &params,
                                                       s);
    }
    PF_Err drawTexture(Sim::World& world, QuadrangleDrawerParameters& params, const Common::StaticParameters& s) {
        return Drawer::QuadrangleTextureDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &params,
                                                        s);
    }
    PF_Err drawTexture(Sim::World& world, TriangleDrawerParameters& params, const Common::StaticParameters& s) {
        return Drawer::TriangleTextureDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &params,
                                                      s);
    }

private:
    // The bits-per-channel value passed to execute is derived from the world's own depth, so every
    // depth draws through one path.
    static Orvane::Bpc bpc(const Sim::World& world) { return DrawerTesting::bpcOf(world.depth()); }
};

}  // namespace PolyTextureTesting
