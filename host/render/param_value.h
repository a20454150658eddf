// Scene values as the stored components of one effect parameter (see sim/project.h):
//   layer              a layer's name or its index in "layers"; false for none
//   slider, fixed / float slider: a number inside the parameter's valid range
//   angle              degrees
//   checkbox           true / false (or 1 / 0)
//   popup              an item's text, or its number counted from 1
//   colour             [r, g, b] or [r, g, b, a], each 0..1 (stored alpha first)
//   point, 3-D point   [x, y] / [x, y, z] in pixels
//   path               a mask number, 0 for none
#pragma once

#include <string>
#include <vector>

#include "scene.h"
#include "sim/project.h"

namespace Render {

// Throws SceneError at path when the value does not suit the parameter.
std::vector<double> toParamValue(const Literal& value, const Sim::Param& param, const std::vector<LayerSpec>& layers,
                                 const std::string& path);

}  // namespace Render
