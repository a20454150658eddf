#pragma once

#include "Drawer/CircleArc.h"
#include "Drawer/CircleTextureDrawer.h"

namespace Drawer {

// An arc in perspective, its fill over its strokes.
class CircleWipingFillStrokeTextureDrawer
    : public PixelLoops<CircleWipingFillStrokeTextureDrawer, WithArc<CircleTextureDrawer>> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

private:
    // fill carries the base alpha (the opacity).
    Color sample(const Prepared& fill, const Color& stroke, double lx, double ly) const;
};

}  // namespace Drawer
