#pragma once

#include "Drawer/CircleArc.h"
#include "Drawer/CircleDrawer.h"

namespace Drawer {

// A filled arc with its strokes; the fill lies over the stroke whatever the blend.
class CircleWipingFillStrokeDrawer : public PixelLoops<CircleWipingFillStrokeDrawer, WithArc<CircleDrawer>> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
