#pragma once

#include "Drawer/PolygonWipingDrawer.h"

namespace Drawer {

// A polygon's filled sector over its closed stroke; the pair is then scaled by the opacity.
class PolygonWipingFillStrokeDrawer : public PixelLoops<PolygonWipingFillStrokeDrawer, PolygonWipingDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
