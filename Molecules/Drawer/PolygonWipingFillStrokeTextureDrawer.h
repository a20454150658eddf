#pragma once

#include "Drawer/PolygonWipingTextureDrawer.h"

namespace Drawer {

// The sector of a polygon or star in perspective, filled over its stroke, which closes the cut lines.
class PolygonWipingFillStrokeTextureDrawer
    : public PixelLoops<PolygonWipingFillStrokeTextureDrawer, PolygonWipingTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
