#pragma once

#include "Drawer/RectangleTextureDrawer.h"

namespace Drawer {

// A filled and stroked rectangle in perspective, the fill over the stroke.
class RectangleFillStrokeTextureDrawer : public PixelLoops<RectangleFillStrokeTextureDrawer, RectangleTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
