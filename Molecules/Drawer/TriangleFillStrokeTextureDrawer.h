#pragma once

#include "Drawer/TriangleTextureDrawer.h"

namespace Drawer {

// A filled and stroked triangle in perspective, the fill over the stroke.
class TriangleFillStrokeTextureDrawer : public PixelLoops<TriangleFillStrokeTextureDrawer, TriangleTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
