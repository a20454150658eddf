#pragma once

#include "Drawer/PolygonWipingDrawer.h"

namespace Drawer {

// The stroke of a polygon's sector, closed along its two cut lines.
class PolygonWipingStrokeDrawer : public PixelLoops<PolygonWipingStrokeDrawer, PolygonWipingDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
