#pragma once

#include "Drawer/PolygonTextureDrawer.h"

namespace Drawer {

// A polygon or star in perspective, filled over its stroke.
class PolygonFillStrokeTextureDrawer : public PixelLoops<PolygonFillStrokeTextureDrawer, PolygonTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
