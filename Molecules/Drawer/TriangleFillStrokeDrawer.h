#pragma once

#include "Drawer/TriangleDrawer.h"

namespace Drawer {

// A filled triangle over its stroke band; the pair is then scaled by the opacity.
class TriangleFillStrokeDrawer : public PixelLoops<TriangleFillStrokeDrawer, TriangleDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
