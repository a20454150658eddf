#pragma once

#include "Drawer/PolygonDrawer.h"

namespace Drawer {

// A filled polygon or star, with its hole left out.
class PolygonFillDrawer : public PixelLoops<PolygonFillDrawer, PolygonDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
