#pragma once

#include "Drawer/PolygonDrawer.h"

namespace Drawer {

// A filled polygon over its stroke band; the pair is then scaled by the opacity.
class PolygonFillStrokeDrawer : public PixelLoops<PolygonFillStrokeDrawer, PolygonDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
