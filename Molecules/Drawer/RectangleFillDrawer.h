/*
 * Declares the leaf that fills a rotated rectangle on a flat output, drawn by the pixel loops.
 */
#pragma once

#include "Drawer/RectangleDrawer.h"

namespace Drawer {

// A filled rectangle.
class RectangleFillDrawer : public PixelLoops<RectangleFillDrawer, RectangleDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
