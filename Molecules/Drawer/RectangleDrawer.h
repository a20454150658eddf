// Rotated rectangles, filled, stroked or both. The Rectangle atom fills a RectangleDrawerParameters block per
// drawn instance and calls RectangleDrawer::execute, which picks the leaf by draw mode.
#pragma once

#include <cmath>
#include <cstdint>

#include "Drawer/CornerShapes.h"
#include "Drawer/Drawer.h"
#include "Drawer/RowSpan.h"

namespace Drawer {

struct RectangleDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    Vector center;              // output pixels, x right, y down
    Vector size;                // width and height without the stroke
    double angle = 0.0;         // radians; the width runs along (cos angle, sin angle)
    std::int32_t drawMode = 1;  // 1 fill, 2 stroke, 3 fill and stroke
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;   // wholly outside the edge
    double opacity = 1.0;       // written into both colour alphas by the drawers
    Common::WipeParameters wipe;
    double rotation = 0.0;      // radians, turns the wipe box (the instance's rotation, without angle)
    bool flipX = false;
    bool flipY = false;
};

class RectangleDrawer : public DrawerBase<RectangleDrawerParameters> {
public:
    // Returns the host error code; a draw mode outside 1..3 draws and polls nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, RectangleDrawerParameters* params);

    RectangleDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                    PF_LayerDef* output, RectangleDrawerParameters* params);

protected:
    // Distances of a pixel from the centre lines, along the width (u) and the height (v).
    struct Local {
        double u, v;
    };
    // The products with the row's dy, taken once per row.
    struct Row {
        double widthDy, heightDy;
    };

    Row rowAt(int y) const {
        const double dy = y - params->center.y;
        return {widthAxis.y * dy, heightAxis.y * dy};
    }
    Local localAt(const Row& row, int x) const {
        const double dx = x - params->center.x;
        return {std::fabs(widthAxis.x * dx + row.widthDy), std::fabs(heightAxis.x * dx + row.heightDy)};
    }
    // The box of half size `half` (grown by `growth`) at the local point.
    static double box(const Local& p, const Vector& half, double growth) {
        return ramp(half.x + growth - p.u) * ramp(half.y + growth - p.v);
    }
    // Narrows the row's span to where the box grown by `growth` can cover.
    void narrow(RowSpan& span, const Row& row, double growth) const;
    // The columns of the span where the rectangle's two edge ramps are both 1, by the per-pixel `full` test.
    template <typename Full>
    ColumnRun fullRun(const Row& row, const RowSpan& span, const Full& full) const {
        const double cx = params->center.x;
        const auto alongWidth = within(row.widthDy - widthAxis.x * cx, widthSlope, halfSize.x - 0.5);
        const auto alongHeight = within(row.heightDy - heightAxis.x * cx, heightSlope, halfSize.y - 0.5);
        return trimmedFullRun(std::max(alongWidth.first, alongHeight.first),
                              std::min(alongWidth.second, alongHeight.second), span.left, span.right, full);
    }
    // Thin rectangles and thin strokes draw fainter.
    double sizeFactor() const;
    double strokeFactor() const;

    Vector widthAxis;
    Vector heightAxis;
    EdgeSlope widthSlope;   // of the distances along the width and the height, along a row
    EdgeSlope heightSlope;
    Vector halfSize;
    bool narrowable;
};

}  // namespace Drawer
