#pragma once

#include "Drawer/CrossTextureDrawer.h"

namespace Drawer {

// The stroke of a cross in perspective: the band between the cross and the cross grown by the stroke width.
class CrossStrokeTextureDrawer : public PixelLoops<CrossStrokeTextureDrawer, CrossTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
