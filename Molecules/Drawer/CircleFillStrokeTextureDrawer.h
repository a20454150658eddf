#pragma once

#include "Drawer/CircleTextureDrawer.h"

namespace Drawer {

// A disc or ring in perspective, its fill over its strokes.
class CircleFillStrokeTextureDrawer : public PixelLoops<CircleFillStrokeTextureDrawer, CircleTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

private:
    // fill carries the base alpha (the opacity).
    Color sample(const Prepared& fill, const Color& stroke, double lx, double ly) const;
};

}  // namespace Drawer
