// Triangles as flat pictures on their sprite's plane, seen through the camera ("Texture Z" mode). The Triangle
// atom fills the same TriangleDrawerParameters block as for the flat drawer (`points` and `strokeWidth` on the
// sprite plane) and calls TriangleTextureDrawer::execute, which scales them in place into local pixels once the
// shape is known to be drawn, so the caller fills the block again before every call. The flips are not read here.
#pragma once

#include <array>

#include "Drawer/TextureDrawer.h"
#include "Drawer/TriangleDrawer.h"

namespace Drawer {

class TriangleTextureDrawer : public TextureDrawerBase<TriangleDrawerParameters> {
public:
    // Returns the host error code. Nothing is drawn (and 0 returned, without an abort poll) for a record that
    // cannot be drawn, a stroked triangle of (almost) no area, a corner the camera cannot see or a degenerate
    // projected box (the block stays as filled), or, after the block is scaled, a stroked triangle that has no
    // area in the local frame or a draw mode outside 1..3. A filled triangle of no area is polled.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, TriangleDrawerParameters* params,
                          const Common::StaticParameters& statics);

    TriangleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, TriangleDrawerParameters* params, const TextureParameters* texture);

protected:
    // Products of the edge ramps at a local point: 1 well inside, 0 outside.
    double inner(double lx, double ly) const { return edgeRamps(corners, lx, ly); }
    double outer(double lx, double ly) const { return edgeRamps(grownCorners, lx, ly); }
    // 0 for a negative width, else at most 1: strokes thinner than a unit draw fainter.
    double strokeFactor() const;

    double strokeWidth;
    std::array<Vector, 3> corners;       // the block's points turned counter-clockwise on screen
    std::array<Vector, 3> directions;    // unit vector of edge j, corners[j] to corners[j + 1]
    std::array<Vector, 3> grownCorners;  // the stroke's outer triangle, in the order of corners

private:
    // e(Q, u) = u.x (Q.y - y) - u.y (Q.x - x), positive on the triangle's side, through its ramp for each edge.
    double edgeRamps(const std::array<Vector, 3>& bases, double lx, double ly) const {
        return ramp(directions[0].x * (bases[0].y - ly) - directions[0].y * (bases[0].x - lx)) *
               ramp(directions[1].x * (bases[1].y - ly) - directions[1].y * (bases[1].x - lx)) *
               ramp(directions[2].x * (bases[2].y - ly) - directions[2].y * (bases[2].x - lx));
    }
};

}  // namespace Drawer
