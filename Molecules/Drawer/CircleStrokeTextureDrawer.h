#pragma once

#include "Drawer/CircleTextureDrawer.h"

namespace Drawer {

// The strokes of a disc or ring in perspective: outside its edge and inside its hole's edge.
class CircleStrokeTextureDrawer : public PixelLoops<CircleStrokeTextureDrawer, CircleTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

private:
    Color sample(const Prepared& stroke, double lx, double ly) const;
};

}  // namespace Drawer
