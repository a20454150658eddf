#pragma once

#include "Drawer/PolygonWipingTextureDrawer.h"

namespace Drawer {

// The filled sector of a polygon or star in perspective.
class PolygonWipingFillTextureDrawer
    : public PixelLoops<PolygonWipingFillTextureDrawer, PolygonWipingTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
