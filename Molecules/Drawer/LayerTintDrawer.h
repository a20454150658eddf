#pragma once

#include "Drawer/LayerDrawer.h"

namespace Drawer {

// The layer image with red, green and blue multiplied by the block's colour (colour mode 2); never lit.
class LayerTintDrawer : public PixelLoops<LayerTintDrawer, LayerDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
