#pragma once

#include "Drawer/CircleTextureDrawer.h"

namespace Drawer {

// A filled disc or ring in perspective.
class CircleFillTextureDrawer : public PixelLoops<CircleFillTextureDrawer, CircleTextureDrawer> {
public:
    using PixelLoops::PixelLoops;
    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);

private:
    Color sample(const Prepared& fill, double lx, double ly) const;
};

}  // namespace Drawer
