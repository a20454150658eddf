#pragma once

#include "Drawer/TriangleTextureDrawer.h"

namespace Drawer {

// A filled triangle in perspective.
class TriangleFillTextureDrawer : public PixelLoops<TriangleFillTextureDrawer, TriangleTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
