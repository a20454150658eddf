#pragma once

#include "Drawer/PolygonTextureDrawer.h"

namespace Drawer {

// A filled polygon or star in perspective, with its hole left out.
class PolygonFillTextureDrawer : public PixelLoops<PolygonFillTextureDrawer, PolygonTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
