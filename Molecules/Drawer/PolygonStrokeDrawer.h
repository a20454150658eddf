#pragma once

#include "Drawer/PolygonDrawer.h"

namespace Drawer {

// The stroke band outside a polygon's outline and inside its hole's outline, with mitred outer corners.
class PolygonStrokeDrawer : public PixelLoops<PolygonStrokeDrawer, PolygonDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
