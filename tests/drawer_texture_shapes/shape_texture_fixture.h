// Drawing polygon, cross, polyline, line circle and line polygon textures into simulated-host worlds, beside their
// flat twins.
#pragma once

#include <variant>

#include "Drawer/CrossTextureDrawer.h"
#include "Drawer/LineCircleTextureDrawer.h"
#include "Drawer/LinePolygonTextureDrawer.h"
#include "Drawer/LineTextureDrawer.h"
#include "Drawer/PolygonTextureDrawer.h"
#include "drawer_lines/lines_fixture.h"
#include "drawer_texture/texture_fixture.h"

namespace ShapeTextureTesting {

using namespace LineTesting;

// The shape moved by `by` on its plane.
inline Shape shifted(Shape shape, Vector by) {
    // The lambda takes each alternative by reference, so it edits this by-value copy; the caller's
    // shape stays where it was and the returned copy carries the move.
    std::visit(
        [&](auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, Polyline>) {
                // A polyline has no single centre, so every point moves by the same offset, which
                // keeps its length and direction.
                for (Vector& p : s.params.points) p = p + by;
            } else {
                // Every other alternative is placed by the one centre in the block that blockOf
                // gives.
                blockOf(s).center = blockOf(s).center + by;
            }
        },
        shape);
    return shape;
}

class ShapeTextureTest : public LineTest {
protected:
    // The shape is passed by non-const reference because each execute gets a pointer to the block
    // itself and may rewrite it; the scale tests read the lengths back afterwards.
    PF_Err drawTexture(Sim::World& world, Shape& shape, const Common::StaticParameters& statics) {
        // The bit depth follows the world, so the drawer writes pixels in the world's own format.
        const Orvane::Bpc bpc = DrawerTesting::bpcOf(world.depth());
        PF_LayerDef* out = world.def();
        return std::visit(
            [&](auto& s) -> PF_Err {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, PolygonDrawerParameters>) {
                    // Each branch passes nullptr as the input layer. The line shapes hand over
                    // only their inner params block, not their wrapper.
                    return Drawer::PolygonTextureDrawer::execute(inData(), *suites, bpc, nullptr, out, &s, statics);
                } else if constexpr (std::is_same_v<S, CrossDrawerParameters>) {
                    return Drawer::CrossTextureDrawer::execute(inData(), *suites, bpc, nullptr, out, &s, statics);
                } else if constexpr (std::is_same_v<S, Polyline>) {
                    return Drawer::LineTextureDrawer::execute(inData(), *suites, bpc, nullptr, out, &s.params,
                                                              statics);
                } else if constexpr (std::is_same_v<S, LineCircle>) {
                    return Drawer::LineCircleTextureDrawer::execute(inData(), *suites, bpc, nullptr, out, &s.params,
                                                                    statics);
                } else {
                    // Every alternative not matched above goes to the line polygon execute.
                    return Drawer::LinePolygonTextureDrawer::execute(inData(), *suites, bpc, nullptr, out, &s.params,
                                                                     statics);
                }
            },
            shape);
    }
};

}  // namespace ShapeTextureTesting
