// Drawing soft-edged circles and polygons, flat and on a sprite plane, into simulated-host worlds.
#pragma once

#include <gtest/gtest.h>

#include "Drawer/FadedCircleTextureDrawer.h"
#include "Drawer/FadedLineCircleDrawer.h"
#include "Drawer/FadedLineCircleTextureDrawer.h"
#include "Drawer/FadedLinePolygonDrawer.h"
#include "Drawer/FadedLinePolygonTextureDrawer.h"
#include "Drawer/FadedLinePolylineDrawer.h"
#include "Drawer/FadedLinePolylineTextureDrawer.h"
#include "Drawer/FadedPolygonDrawer.h"
#include "Drawer/FadedPolygonTextureDrawer.h"
#include "drawer_texture/texture_fixture.h"

namespace SoftTesting {

using Drawer::PolygonDrawerParameters;
using Drawer::Vector;

// Pi to double precision, used to turn fractions of a turn and vertex counts into radians.
inline constexpr double kPi = 3.141592653589793;

// An opaque white soft polygon.
inline PolygonDrawerParameters softPolygon(Vector center, double size, int vertices, double startAngle = 0.0) {
    PolygonDrawerParameters p;
    p.center = center;
    p.size = size;
    p.vertexCount = vertices;
    p.startAngle = startAngle;
    // Fill and stroke are both opaque white, so colour channels stay at full and alpha alone
    // carries the coverage the tests probe.
    p.fillColor = p.strokeColor = Orvane::Color<float>(1, 1, 1, 1);
    return p;
}

// A pixel's alpha as a fraction of full, at any depth.
inline double alphaAt(const Sim::World& world, int x, int y) {
    // Normalises alpha to 0..1 so one expected value serves all three depths, e.g. 8-bit 252 gives
    // 252 / 255 ≈ 0.988.
    switch (world.depth()) {
        case Sim::BitDepth::Eight:
            return world.at<PF_Pixel>(x, y).alpha / 255.0;
        case Sim::BitDepth::Sixteen:
            // 16-bit channels here run to 32768, not 65535, so full alpha reads exactly 1.0.
            return world.at<PF_Pixel16>(x, y).alpha / 32768.0;
        case Sim::BitDepth::Float:
            return world.at<PF_PixelFloat>(x, y).alpha;
    }
    // Reached only for a depth outside the three listed cases.
    return 0.0;
}

// Adds soft-shape draw helpers to the texture fixture; each one forwards the fixture's inData and
// suites, a bpc taken from the world's depth, and the world's buffer to one drawer's static
// execute.
class SoftTest : public TextureTesting::TextureTest {
protected:
    // `render(depth, threadCount)` draws shapes with that block thread count: 1000 keeps every shape on the
    // calling thread, 1 bands it over the host's threads.
    template <typename Render>
    void expectSamePixelsOnAnyThreadCount(const Render& render) {
        for (Sim::BitDepth depth : {Sim::BitDepth::Eight, Sim::BitDepth::Sixteen, Sim::BitDepth::Float}) {
            // The reference draws every shape with block thread count 1000, which keeps each shape
            // on the calling thread, so it does not depend on the host thread count set below.
            const Sim::World reference = render(depth, 1000);
            for (int threads : {1, 2, 8}) {
                // The host thread count set here stays in force after the loop, so the next
                // depth's reference is drawn with 8 host threads.
                host.setThreadCount(threads);
                // Each thread count renders a fresh world; a mismatch names the count and the
                // depth.
                EXPECT_TRUE(TestSupport::samePixels(*reference.def(), *render(depth, 1).def()))
                    << threads << " threads, depth " << static_cast<int>(depth);
            }
        }
    }

    // Maps the world's depth to the drawer's bpc through the shared helper, so the drawer always
    // matches the buffer it writes.
    static Orvane::Bpc bpc(const Sim::World& world) { return DrawerTesting::bpcOf(world.depth()); }

    PF_Err draw(Sim::World& world, PolygonDrawerParameters params) {
        // The parameters are taken by value, so the drawer gets a pointer to this copy and the
        // caller's struct is left untouched.
        return Drawer::FadedPolygonDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &params);
    }
    // Forwards to the base fixture's drawFaded.
    PF_Err drawCircle(Sim::World& world, Drawer::CircleDrawerParameters params) { return drawFaded(world, params); }
    PF_Err drawCircleLine(Sim::World& world, Drawer::LineDrawerParameters p) {
        return Drawer::FadedLineCircleDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &p);
    }
    PF_Err drawPolygonLine(Sim::World& world, Drawer::LineDrawerParameters p) {
        return Drawer::FadedLinePolygonDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &p);
    }
    PF_Err drawPolyline(Sim::World& world, Drawer::LineDrawerParameters p) {
        return Drawer::FadedLinePolylineDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &p);
    }
    // The line circle on the plane; its polygon twin through drawPolygonLineTexture.
    PF_Err drawTexture(Sim::World& world, Drawer::LineDrawerParameters& params,
                       const Common::StaticParameters& statics) {
        // The drawTexture overloads are chosen by parameter type: line parameters draw the line
        // circle, polygon parameters the soft polygon, and circle parameters the soft circle; all
        // take the parameters by reference.
        return Drawer::FadedLineCircleTextureDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(),
                                                             &params, statics);
    }
    PF_Err drawPolygonLineTexture(Sim::World& world, Drawer::LineDrawerParameters& params,
                                  const Common::StaticParameters& statics) {
        return Drawer::FadedLinePolygonTextureDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(),
                                                              &params, statics);
    }
    PF_Err drawPolylineTexture(Sim::World& world, Drawer::LineDrawerParameters& params,
                               const Common::StaticParameters& statics) {
        return Drawer::FadedLinePolylineTextureDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(),
                                                               &params, statics);
    }
    PF_Err drawTexture(Sim::World& world, PolygonDrawerParameters& params, const Common::StaticParameters& statics) {
        return Drawer::FadedPolygonTextureDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &params,
                                                          statics);
    }
    PF_Err drawTexture(Sim::World& world, Drawer::CircleDrawerParameters& params,
                       const Common::StaticParameters& statics) {
        return Drawer::FadedCircleTextureDrawer::execute(inData(), *suites, bpc(world), nullptr, world.def(), &params,
                                                         statics);
    }
};

}  // namespace SoftTesting
