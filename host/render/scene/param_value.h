// Scene values as the stored components of one effect parameter (see sim/project.h):
//   layer              a layer's name or its index in "layers"; false for none
//   slider, fixed / float slider: a number inside the parameter's valid range
//   angle              degrees
//   checkbox           true / false (or 1 / 0)
//   popup              an item's text, or its number counted from 1
//   colour             [r, g, b] or [r, g, b, a], each 0..1 (stored alpha first)
//   point, 3-D point   [x, y] / [x, y, z] in pixels
//   path               {"layer": name or index, "mask": N from 1}, or the host's mask
//                      identifier as a number, 0 for none
#pragma once

#include <string>
#include <vector>

#include "scene.h"
#include "sim/project.h"

namespace Render {

// A layer of the scene as values name it: its name, and the identifiers the host gave
// its masks, in mask order.
struct ValueLayer {
    std::string name;
    std::vector<AEGP_MaskIDVal> maskIds;
};

// Throws SceneError at path (or at the part of a mask it names) when the value does
// not suit the parameter.
std::vector<double> toParamValue(const Literal& value, const Sim::Param& param, const std::vector<ValueLayer>& layers,
                                 const std::string& path);

}  // namespace Render
