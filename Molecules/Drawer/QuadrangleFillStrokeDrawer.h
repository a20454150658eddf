#pragma once

#include "Drawer/QuadrangleDrawer.h"

namespace Drawer {

// A filled quadrangle over its stroke band; the pair is then scaled by the opacity.
class QuadrangleFillStrokeDrawer : public PixelLoops<QuadrangleFillStrokeDrawer, QuadrangleDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
