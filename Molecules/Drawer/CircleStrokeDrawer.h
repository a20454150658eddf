#pragma once

#include "Drawer/CircleDrawer.h"

namespace Drawer {

// The strokes of a disc or ring: outside its outer edge and inside its hole's edge.
class CircleStrokeDrawer : public PixelLoops<CircleStrokeDrawer, CircleDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
