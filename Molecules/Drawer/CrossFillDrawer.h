#pragma once

#include "Drawer/CrossDrawer.h"

namespace Drawer {

// A filled cross; round ends are half discs beyond the bar ends.
class CrossFillDrawer : public PixelLoops<CrossFillDrawer, CrossDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
