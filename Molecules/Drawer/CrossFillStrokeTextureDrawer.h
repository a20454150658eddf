#pragma once

#include "Drawer/CrossTextureDrawer.h"

namespace Drawer {

// A cross in perspective, filled over its stroke.
class CrossFillStrokeTextureDrawer : public PixelLoops<CrossFillStrokeTextureDrawer, CrossTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
