// The projection of a shape drawn within a square about its centre (soft-edged circles and polygons, soft line
// circles and line polygons) onto the output world.
#pragma once

#include <initializer_list>

#include "Drawer/TextureDrawer.h"

namespace Drawer {

// Places the square of half side `halfExtent` about `center` on the sprite plane and projects it into `texture`;
// `lengths` (the block's sizes, of which halfExtent is made) are rescaled in place to the local frame (origin at
// the centre, unit one local pixel), also when nothing is to be drawn after that. False when nothing is to be
// drawn: a record that cannot be drawn, a corner the camera cannot see, or a degenerate projected square.
bool prepareSquareTexture(Vector center, double halfExtent, std::initializer_list<double*> lengths,
                          const Common::StaticParameters& statics, TextureParameters& texture);

// The wipe over the local square of half side `reach` about the origin, turned by `rotation`; flips never
// reorder it on a sprite's plane.
WipeFunc localSquareWipe(const Common::WipeParameters& wipe, double rotation, double reach);

}  // namespace Drawer
