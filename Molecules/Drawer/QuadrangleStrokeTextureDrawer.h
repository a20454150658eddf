#pragma once

#include "Drawer/QuadrangleTextureDrawer.h"

namespace Drawer {

// A quadrangle's stroke in perspective: the band out to the stroke width, round outside the corners.
class QuadrangleStrokeTextureDrawer : public PixelLoops<QuadrangleStrokeTextureDrawer, QuadrangleTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
