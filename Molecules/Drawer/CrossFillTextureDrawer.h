#pragma once

#include "Drawer/CrossTextureDrawer.h"

namespace Drawer {

// A filled cross in perspective.
class CrossFillTextureDrawer : public PixelLoops<CrossFillTextureDrawer, CrossTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
