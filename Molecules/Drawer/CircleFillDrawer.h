#pragma once

#include "Drawer/CircleDrawer.h"

namespace Drawer {

// A filled disc or ring.
class CircleFillDrawer : public PixelLoops<CircleFillDrawer, CircleDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
