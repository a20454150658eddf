#pragma once

#include "Drawer/CrossDrawer.h"

namespace Drawer {

// The stroke band around a cross, with square concave corners and butt or round ends.
class CrossStrokeDrawer : public PixelLoops<CrossStrokeDrawer, CrossDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
