#pragma once

#include "Drawer/LineDrawerParameters.h"

namespace Drawer {

// Writes the block's polygon outline around `center`: `sides` + 1 vertices clockwise from straight up at
// `startAngle` (the last on the first), the segment lengths, and the stretch that `length` and `alignment` leave
// visible as linked points. Fewer than three sides, too many, or an outline beyond the drawable magnitudes leave all three empty; a stretch of negative or
// not finite length leaves the points empty.
void generatePolygonPoints(PF_InData* in_data, Vector center, LineDrawerParameters& params);

}  // namespace Drawer
