#pragma once

#include "Drawer/TriangleTextureDrawer.h"

namespace Drawer {

// A triangle's stroke in perspective: the band out to the grown triangle, mitred at the corners.
class TriangleStrokeTextureDrawer : public PixelLoops<TriangleStrokeTextureDrawer, TriangleTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
