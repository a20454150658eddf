// Outline geometry both triangle drawers build from the block's corners.
#pragma once

#include <array>
#include <optional>

#include "Drawer/Drawer.h"

namespace Drawer {

using TriangleCorners = std::array<Vector, 3>;

// The stroke's outer triangle: the triangle scaled about its incentre so that every edge moves out by
// `strokeWidth`. Empty for a triangle of (almost) no area by Heron's formula; collinear corners can round the
// radicand below 0 and far-flung ones overflow it, and a NaN or infinite area fails as a vanishing one does.
std::optional<TriangleCorners> grownTriangle(const TriangleCorners& corners, double strokeWidth);

// Turns `corners` counter-clockwise on screen, swapping `grown` alike, and returns the unit direction of each edge
// j, corners[j] to corners[j + 1] (the raw difference for an edge of (almost) no length).
std::array<Vector, 3> orientCounterClockwise(TriangleCorners& corners, TriangleCorners& grown);

}  // namespace Drawer
