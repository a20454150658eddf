#pragma once

#include "Drawer/CircleDrawer.h"

namespace Drawer {

// A disc or ring with its strokes; the fill lies over the stroke whatever the blend.
class CircleFillStrokeDrawer : public PixelLoops<CircleFillStrokeDrawer, CircleDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
