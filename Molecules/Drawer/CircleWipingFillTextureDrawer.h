#pragma once

#include "Drawer/CircleArc.h"
#include "Drawer/CircleTextureDrawer.h"

namespace Drawer {

// A filled arc (sector of a disc or ring) in perspective.
class CircleWipingFillTextureDrawer : public PixelLoops<CircleWipingFillTextureDrawer, WithArc<CircleTextureDrawer>> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

private:
    Color sample(const Prepared& fill, double lx, double ly) const;
};

}  // namespace Drawer
