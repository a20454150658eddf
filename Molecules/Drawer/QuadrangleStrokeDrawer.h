#pragma once

#include "Drawer/QuadrangleDrawer.h"

namespace Drawer {

// The band of width strokeWidth around a quadrangle's outline, with round outer corners.
class QuadrangleStrokeDrawer : public PixelLoops<QuadrangleStrokeDrawer, QuadrangleDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
