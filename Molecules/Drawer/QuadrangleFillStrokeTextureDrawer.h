#pragma once

#include "Drawer/QuadrangleTextureDrawer.h"

namespace Drawer {

// A filled and stroked quadrangle in perspective, the fill over the stroke.
class QuadrangleFillStrokeTextureDrawer
    : public PixelLoops<QuadrangleFillStrokeTextureDrawer, QuadrangleTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
