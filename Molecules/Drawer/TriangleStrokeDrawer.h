#pragma once

#include "Drawer/TriangleDrawer.h"

namespace Drawer {

// The band of width strokeWidth around a triangle, with mitred outer corners.
class TriangleStrokeDrawer : public PixelLoops<TriangleStrokeDrawer, TriangleDrawer> {
public:
    using PixelLoops::PixelLoops;

    template <typename Pixel>
    PF_Err filterMain(const Orvane::Rect<int>& band, bool firstBand);
};

}  // namespace Drawer
