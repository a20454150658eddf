#pragma once

#include "Drawer/PolygonTextureDrawer.h"

namespace Drawer {

// The stroke of a polygon or star in perspective: outside its outline and inside its hole.
class PolygonStrokeTextureDrawer : public PixelLoops<PolygonStrokeTextureDrawer, PolygonTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
