// Free four-cornered outlines as flat pictures on their sprite's plane, seen through the camera ("Texture Z"
// mode). The Quadrangle atom fills the same QuadrangleDrawerParameters block as for the flat drawer (`points` and
// `strokeWidth` on the sprite plane) and calls QuadrangleTextureDrawer::execute, which scales them in place into
// local pixels once the shape is known to be drawn, so the caller fills the block again before every call. The
// flips are not read here.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "Drawer/QuadrangleDrawer.h"
#include "Drawer/TextureDrawer.h"

namespace Drawer {

class QuadrangleTextureDrawer : public TextureDrawerBase<QuadrangleDrawerParameters> {
public:
    // Returns the host error code. Nothing is drawn (and 0 returned) for a record that cannot be drawn, a corner
    // the camera cannot see or a degenerate projected box (the block stays as filled), or a draw mode outside
    // 1..3 (the block is scaled, no colour alpha written).
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, QuadrangleDrawerParameters* params,
                          const Common::StaticParameters& statics);

    QuadrangleTextureDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                            PF_LayerDef* output, QuadrangleDrawerParameters* params, const TextureParameters* texture);

protected:
    using Edge = QuadrangleDrawer::Edge;

    // Distance of the local point (lx, ly) to the nearest edge, negative inside by the even-odd rule. The stroke
    // leaves also measure to the corners beyond the ends of the edges (round outer corners).
    template <bool kWithCorners>
    double signedDistance(double lx, double ly) const {
        double nearest = 1e7;
        int crossings = 0;
        const auto& points = params->points;
        for (std::size_t j = 0; j < edges.size(); ++j) {
            const Edge& edge = edges[j];
            const Vector& s = edge.start;
            const Vector& n = points[(j + 1) % points.size()];
            const double hx = lx - s.x;
            const double hy = ly - s.y;
            if (edge.measured) {
                const double along = hx * edge.direction.x + hy * edge.direction.y;
                if (0.0 <= along && along <= edge.length) {
                    nearest = std::min(nearest, std::fabs(edge.direction.y * hx - edge.direction.x * hy));
                } else if (kWithCorners) {
                    nearest = std::min(nearest, std::sqrt(hx * hx + hy * hy));
                }
            }
            if ((s.y <= ly && ly < n.y) || (s.y > ly && ly >= n.y)) {
                if (s.x + (n.x - s.x) * (ly - s.y) / (n.y - s.y) > lx) ++crossings;
            }
        }
        return crossings % 2 == 1 ? -nearest : nearest;
    }

    double strokeWidth;
    std::array<Edge, 4> edges;
};

}  // namespace Drawer
