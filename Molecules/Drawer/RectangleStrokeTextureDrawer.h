#pragma once

#include "Drawer/RectangleTextureDrawer.h"

namespace Drawer {

// A rectangle's stroke in perspective: the band out to the box grown by the stroke width.
class RectangleStrokeTextureDrawer : public PixelLoops<RectangleStrokeTextureDrawer, RectangleTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
