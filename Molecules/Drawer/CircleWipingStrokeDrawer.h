#pragma once

#include "Drawer/CircleArc.h"
#include "Drawer/CircleDrawer.h"

namespace Drawer {

// The strokes of an arc: its circular bands and bands along its two straight edges.
class CircleWipingStrokeDrawer : public PixelLoops<CircleWipingStrokeDrawer, WithArc<CircleDrawer>> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
