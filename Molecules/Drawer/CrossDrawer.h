// Crosses: two bars of equal length and thickness crossing at right angles in their middles, turned by an angle,
// with butt or round ends, filled, stroked or both. The Cross atom fills a CrossDrawerParameters block per drawn
// instance and calls CrossDrawer::execute, which picks the leaf by draw mode.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "Drawer/BandWalk.h"
#include "Drawer/CrossShape.h"
#include "Drawer/Drawer.h"

namespace Drawer {

struct CrossDrawerParameters {
    std::int32_t threadCount = 1;
    std::int32_t blendIndex = 0;
    std::int32_t capStyle = 1;  // 1 butt, 2 round; any other value draws butt ends but grows the area
    Vector center;              // output pixels, x right, y down
    double length = 0.0;        // end to end, each bar
    double thickness = 0.0;     // each bar; at most the length counts
    double angle = 0.0;         // radians: the first bar runs along (cos angle, sin angle)
    std::int32_t drawMode = 1;  // 1 fill, 2 stroke, 3 fill and stroke
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;  // outside the cross
    double opacity = 1.0;      // written into both colour alphas by the drawers
    Common::WipeParameters wipe;
    double rotation = 0.0;  // radians, turns the wipe box
    bool flipX = false;
    bool flipY = false;
};

class CrossDrawer : public DrawerBase<CrossDrawerParameters>, protected CrossShape {
public:
    // Returns the host error code; a draw mode outside 1..3 draws and polls nothing.
    static PF_Err execute(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input,
                          PF_LayerDef* output, CrossDrawerParameters* params);

    CrossDrawer(PF_InData* in_data, AEGP_SuiteHandler& suites, Orvane::Bpc bpc, PF_LayerDef* input, PF_LayerDef* output,
                CrossDrawerParameters* params);

protected:
    // Walks the band's pixels that are not skipped, handing each to `paint(painter, dst, x, y, local)` with the
    // band's painter.
    template <typename Pixel, typename Paint>
    void forEachPixel(const Orvane::Rect<int>& band, const Paint& paint) const {
        const Vector& c = params->center;
        walkPixels<Pixel>(
            *output, band, params->blendIndex, skipOpaque, wipeFunc,
            [&](int y) {
                const double dy = y - c.y;
                return Vector(axisU.y * dy, axisV.y * dy);
            },
            [&](const auto& painter, Pixel& dst, int x, int y, const Vector& rowTerms) {
                const double dx = x - c.x;
                const double du = std::fabs(axisU.x * dx + rowTerms.x);
                const double dv = std::fabs(axisV.x * dx + rowTerms.y);
                paint(painter, dst, x, y, Local{std::max(du, dv), std::min(du, dv)});
            });
    }

    // Calls body(roundCaps) with the block's cap style as a compile-time choice.
    template <typename Body>
    void withCaps(Body&& body) const {
        CrossShape::withCaps(params->capStyle, std::forward<Body>(body));
    }
};

}  // namespace Drawer
