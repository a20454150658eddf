#pragma once

#include "Drawer/LayerTextureDrawer.h"

namespace Drawer {

// The layer image in perspective with its hue shifted and its lightness and saturation scaled through HLS; the
// result is neither clamped nor converted before the average.
class LayerHlsTextureDrawer : public PixelLoops<LayerHlsTextureDrawer, LayerTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
