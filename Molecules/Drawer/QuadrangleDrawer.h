// Free four-cornered outlines (convex, concave or crossing), filled, stroked or both. The Quadrangle atom fills a
// QuadrangleDrawerParameters block per drawn instance and calls QuadrangleDrawer::execute, which picks the leaf by
// draw mode. Inside-ness is the even-odd crossing rule, anti-aliasing the distance to the nearest edge.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "Drawer/Drawer.h"
#include "Drawer/RowSpan.h"

namespace Drawer {

struct QuadrangleDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    std::array<Vector, 4> points;  // output pixels in drawing order; the outline runs 0-1, 1-2, 2-3, 3-0
    std::int32_t drawMode = 1;     // 1 fill, 2 stroke, 3 fill and stroke
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;      // wholly outside the outline
    double opacity = 1.0;          // written into both colour alphas by the drawers
    Common::WipeParameters wipe;
    double rotation = 0.0;         // radians, turns the wipe box
    bool flipX = false;
    bool flipY = false;
};

class QuadrangleDrawer : public DrawerBase<QuadrangleDrawerParameters> {
public:
    // Returns the host error code; a draw mode outside 1..3 draws and polls nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, QuadrangleDrawerParameters* params);

    QuadrangleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                     PF_LayerDef* output, QuadrangleDrawerParameters* params);

    struct Edge {
        Vector start;
        double length;
        Vector direction;  // unit, or the raw difference when the edge has (almost) no length
        bool measured;     // a zero-length edge would be at distance 0 from every pixel: it takes no part
    };
    // The outline's edges, edge j from points[j] to points[j + 1].
    static std::array<Edge, 4> edgesOf(const std::array<Vector, 4>& points);
    // How far the stroke's round corners reach beyond the corners' box. A negative stroke width grows nothing:
    // shrinking the area would cut into the fill.
    static double growthOf(const QuadrangleDrawerParameters& params);

protected:
    // What each edge contributes on one pixel row: the products with the row's dy, and where the edge crosses
    // the row (when it does).
    struct Row {
        std::array<double, 4> dyAlong;   // direction.x * dy, direction.y * dy, dy², dy = y - start.y
        std::array<double, 4> dyAcross;
        std::array<double, 4> dySquared;
        std::array<double, 4> crossingX;
        std::array<bool, 4> crosses;
    };
    Row rowAt(int y) const;

    // Narrows the row's span to pixels within `reach` of the outline or inside it: both lie within `reach`
    // across of the part of the outline in the rows y - reach .. y + reach (inside pixels lie between two of the
    // row's own crossings).
    void narrow(RowSpan& span, int y, double reach) const;

    // Distance to the nearest edge, negative inside. The stroke leaves also measure to the corners beyond the
    // ends of the edges (round outer corners); the fill ignores points beyond an edge's ends.
    template <bool kWithCorners>
    double signedDistance(const Row& row, int x) const {
        double nearest = 1e7;
        int crossings = 0;
        for (std::size_t j = 0; j < edges.size(); ++j) {
            const Edge& edge = edges[j];
            const double hx = x - edge.start.x;
            if (edge.measured) {
                const double along = hx * edge.direction.x + row.dyAlong[j];
                if (0.0 <= along && along <= edge.length) {
                    nearest = std::min(nearest, std::fabs(edge.direction.y * hx - row.dyAcross[j]));
                } else if (kWithCorners) {
                    nearest = std::min(nearest, std::sqrt(hx * hx + row.dySquared[j]));
                }
            }
            if (row.crosses[j] && row.crossingX[j] > x) ++crossings;
        }
        return crossings % 2 == 1 ? -nearest : nearest;
    }

    double strokeWidth;
    std::array<Edge, 4> edges;
    bool narrowable;
};

}  // namespace Drawer
