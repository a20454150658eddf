#pragma once

#include "Drawer/LayerTextureDrawer.h"

namespace Drawer {

// The layer image in perspective with red, green and blue multiplied by the block's colour, lit like every mode.
class LayerTintTextureDrawer : public PixelLoops<LayerTintTextureDrawer, LayerTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
