#pragma once

#include "Drawer/QuadrangleDrawer.h"

namespace Drawer {

// A filled quadrangle (even-odd rule).
class QuadrangleFillDrawer : public PixelLoops<QuadrangleFillDrawer, QuadrangleDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
