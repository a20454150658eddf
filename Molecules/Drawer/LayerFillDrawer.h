#pragma once

#include "Drawer/LayerDrawer.h"

namespace Drawer {

// The layer image's alpha painted in the block's colour (colour mode 3), lit when shading is on.
class LayerFillDrawer : public PixelLoops<LayerFillDrawer, LayerDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
