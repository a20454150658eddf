#pragma once

#include "Drawer/RectangleTextureDrawer.h"

namespace Drawer {

// A filled rectangle in perspective.
class RectangleFillTextureDrawer : public PixelLoops<RectangleFillTextureDrawer, RectangleTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
