#pragma once

#include "Drawer/PolygonWipingTextureDrawer.h"

namespace Drawer {

// The stroke of a polygon's sector in perspective, closed along its two cut lines.
class PolygonWipingStrokeTextureDrawer
    : public PixelLoops<PolygonWipingStrokeTextureDrawer, PolygonWipingTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
