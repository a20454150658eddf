#pragma once

#include "Drawer/CircleArc.h"
#include "Drawer/CircleTextureDrawer.h"

namespace Drawer {

// The strokes of an arc in perspective: its circular bands and bands along its straight edges.
class CircleWipingStrokeTextureDrawer
    : public PixelLoops<CircleWipingStrokeTextureDrawer, WithArc<CircleTextureDrawer>> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

private:
    Color sample(const Prepared& stroke, double lx, double ly) const;
};

}  // namespace Drawer
