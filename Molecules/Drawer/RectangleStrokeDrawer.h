#pragma once

#include "Drawer/RectangleDrawer.h"

namespace Drawer {

// The band of width strokeWidth around a rectangle, with square outer corners.
class RectangleStrokeDrawer : public PixelLoops<RectangleStrokeDrawer, RectangleDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
