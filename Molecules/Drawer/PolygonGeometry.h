// What the polygon and line polygon drawers share of a regular outline.
#pragma once

#include <cmath>

#include "Drawer/Drawer.h"
#include "Drawer/ShapeLimits.h"

namespace Drawer {

// The vector divided by its length; one too short to divide stays as it is.
inline Vector unitOrSame(Vector v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 2.220446049250313e-16 ? v / length : v;
}

}  // namespace Drawer
