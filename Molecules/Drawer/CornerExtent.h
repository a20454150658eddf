// The pixel area and the wipe box of a shape given by its corners (rectangles, quadrangles, triangles).
#pragma once

#include <cstddef>

#include "Drawer/Drawer.h"

namespace Drawer {

// Output pixels within half a pixel of the corners' bounding box grown by `growth`, clamped to the output world.
// A non-finite corner or growth gives an empty area.
Orvane::Rect<int> cornerArea(const Vector* corners, std::size_t count, double growth, const PF_LayerDef* output);

// The bounding box of the corners in the frame turned by `rotation`, grown by `growth` and then by `margin` on
// every side, as world corners B0..B3 (for rotation 0: top left, top right, bottom right, bottom left), reordered
// by the flips (flipX swaps 0-1 and 2-3, then flipY swaps 0-3 and 1-2).
WipeBox cornerWipeBox(const Vector* corners, std::size_t count, double rotation, double growth, double margin,
                      bool flipX, bool flipY);

}  // namespace Drawer
