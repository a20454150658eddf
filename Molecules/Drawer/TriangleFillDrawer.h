/*
 * Declares the flat triangle's fill leaf, which draws over TriangleDrawer's geometry.
 */
#pragma once

#include "Drawer/TriangleDrawer.h"

namespace Drawer {

// A filled triangle.
class TriangleFillDrawer : public PixelLoops<TriangleFillDrawer, TriangleDrawer> {
public:
    using PixelLoops::PixelLoops;

    // Instantiated only for PF_Pixel, PF_Pixel16 and PF_PixelFloat.
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
