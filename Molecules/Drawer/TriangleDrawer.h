// Triangles, filled, stroked or both. The Triangle atom fills a TriangleDrawerParameters block per drawn instance
// and calls TriangleDrawer::execute, which picks the leaf by draw mode. A triangle is the intersection of three
// anti-aliased half-planes; its stroke is the band out to the triangle scaled about its incentre so that every
// edge moves out by strokeWidth (mitred outer corners).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "Drawer/CornerShapes.h"
#include "Drawer/Drawer.h"
#include "Drawer/RowSpan.h"

namespace Drawer {

struct TriangleDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    std::array<Vector, 3> points;  // output pixels, any order, either turning direction; never changed
    std::int32_t drawMode = 1;     // 1 fill, 2 stroke, 3 fill and stroke
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;      // wholly outside the edges
    double opacity = 1.0;          // written into both colour alphas by the drawers
    Common::WipeParameters wipe;
    double rotation = 0.0;         // radians, turns the wipe box
    bool flipX = false;
    bool flipY = false;
};

class TriangleDrawer : public DrawerBase<TriangleDrawerParameters> {
public:
    // Returns the host error code; a draw mode outside 1..3 draws and polls nothing. A triangle of (almost) no
    // area draws nothing but is still polled.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, TriangleDrawerParameters* params);

    TriangleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                   PF_LayerDef* output, TriangleDrawerParameters* params);

protected:
    // The part of each edge function that depends on the row only: u.x (Q.y - y) for the triangle's edges and
    // for the grown ones.
    struct Row {
        std::array<double, 3> inner;
        std::array<double, 3> outer;
    };
    Row rowAt(int y) const;

    // Product of the edge ramps: 1 well inside, 0 outside.
    double inner(const Row& row, int x) const { return edgeRamps(row.inner, corners, x); }
    double outer(const Row& row, int x) const { return edgeRamps(row.outer, grownCorners, x); }
    // Narrows the row's span to where the triangle (or, when `grown`, its stroke's outer triangle) can cover.
    void narrow(RowSpan& span, const Row& row, bool grown) const;
    // The columns of the span where the triangle's three edge ramps are all 1, by the per-pixel `full` test.
    template <typename Full>
    ColumnRun fullRun(const Row& row, const RowSpan& span, const Full& full) const {
        double low = span.left, high = span.right;
        for (std::size_t j = 0; j < corners.size(); ++j) {
            const auto inside = atLeast(row.inner[j] - directions[j].y * corners[j].x, slopes[j], 0.5);
            low = std::max(low, inside.first);
            high = std::min(high, inside.second);
        }
        return trimmedFullRun(low, high, span.left, span.right, full);
    }
    // 0 for a negative width, else at most 1: strokes thinner than a pixel draw fainter.
    double strokeFactor() const;

    double strokeWidth;
    std::array<Vector, 3> corners;       // the block's points turned counter-clockwise on screen
    std::array<Vector, 3> directions;    // unit vector of edge j, corners[j] to corners[j + 1]
    std::array<EdgeSlope, 3> slopes;     // of edge j's term along a row, directions[j].y
    std::array<Vector, 3> grownCorners;  // the stroke's outer triangle, in the order of corners
    bool narrowable = false;

private:
    // e(Q, u) = u.x (Q.y - y) - u.y (Q.x - x), positive on the triangle's side, through its ramp for each edge.
    double edgeRamps(const std::array<double, 3>& rowTerms, const std::array<Vector, 3>& bases, int x) const {
        return ramp(rowTerms[0] - directions[0].y * (bases[0].x - x)) *
               ramp(rowTerms[1] - directions[1].y * (bases[1].x - x)) *
               ramp(rowTerms[2] - directions[2].y * (bases[2].x - x));
    }
};

}  // namespace Drawer
