#pragma once

#include "Drawer/QuadrangleTextureDrawer.h"

namespace Drawer {

// A filled quadrangle in perspective (even-odd inside).
class QuadrangleFillTextureDrawer : public PixelLoops<QuadrangleFillTextureDrawer, QuadrangleTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
