#pragma once

#include "Drawer/PolygonWipingDrawer.h"

namespace Drawer {

// The filled sector of a polygon or star.
class PolygonWipingFillDrawer : public PixelLoops<PolygonWipingFillDrawer, PolygonWipingDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
