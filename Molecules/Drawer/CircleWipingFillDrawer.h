#pragma once

#include "Drawer/CircleArc.h"
#include "Drawer/CircleDrawer.h"

namespace Drawer {

// A filled arc (sector of a disc or ring).
class CircleWipingFillDrawer : public PixelLoops<CircleWipingFillDrawer, WithArc<CircleDrawer>> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
