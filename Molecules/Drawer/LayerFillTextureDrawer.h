#pragma once

#include "Drawer/LayerTextureDrawer.h"

namespace Drawer {

// The layer image's alpha in perspective painted in the block's colour, taken as floats before the light and the
// average.
class LayerFillTextureDrawer : public PixelLoops<LayerFillTextureDrawer, LayerTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
