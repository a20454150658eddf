#pragma once

#include "Drawer/LayerDrawer.h"

namespace Drawer {

// The layer image with its hue shifted and its lightness and saturation scaled through HLS (colour mode 1).
class LayerHlsDrawer : public PixelLoops<LayerHlsDrawer, LayerDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
