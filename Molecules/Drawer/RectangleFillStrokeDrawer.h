#pragma once

#include "Drawer/RectangleDrawer.h"

namespace Drawer {

// A filled rectangle over its stroke band; the pair is then scaled by the opacity.
class RectangleFillStrokeDrawer : public PixelLoops<RectangleFillStrokeDrawer, RectangleDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
