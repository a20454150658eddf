// The projection of a shape drawn within the square of its size about its centre (the soft-edged circle and
// polygon) onto the output world.
#pragma once

#include "Drawer/TextureDrawer.h"

namespace Drawer {

// Places the square of side `size` about `center` on the sprite plane and projects it into `texture`; `size` is
// rescaled in place to the local frame (origin at the centre, unit one local pixel), also when nothing is to be
// drawn after that. False when nothing is to be drawn: a record that cannot be drawn, a corner the camera cannot
// see, or a degenerate projected square.
bool prepareSquareTexture(Vector center, double& size, const Common::StaticParameters& statics,
                          TextureParameters& texture);

}  // namespace Drawer
