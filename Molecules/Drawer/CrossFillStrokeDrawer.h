#pragma once

#include "Drawer/CrossDrawer.h"

namespace Drawer {

// A filled cross over its stroke band, the cross grown by the stroke width; the pair is then scaled by the opacity.
class CrossFillStrokeDrawer : public PixelLoops<CrossFillStrokeDrawer, CrossDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
