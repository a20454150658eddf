// Where a layer lies in composition space: its model matrix and the product with its
// parents'. Row vectors, p' = (p, 1)·M, translation in the last row, +z away from the
// viewer and y down; in a product the left factor applies first.
//
// One layer's matrix: translation by -anchor, scale / 100, rotation z, y, x, orientation
// z, y, x, a look-at turn, translation by +position. 2D layers keep only the anchor and
// position x, y, the scale x, y and the z rotation. Cameras and lights have no anchor
// or scale. The look-at turn (cameras, parallel and spot lights) aims +z at the point of
// interest (the anchor stream) with the point-of-interest flag, else along the position
// path with the auto-orient flag: the direction of the keyframe segment around the time
// (the first before the keyframes, the last after them; none when the position does not
// move or holds).
#pragma once

#include "sim/project.h"

namespace Sim {

struct Mat4 {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    // This transform followed by b.
    Mat4 then(const Mat4& b) const;
};

// At composition seconds; each layer reads its streams at its own layer time.
Mat4 layerMatrix(Layer& layer, double compSeconds);
// The layer's matrix followed by its parents', nearest first. A parent chain that
// loops ends once it has visited as many parents as the composition has layers.
Mat4 worldMatrix(Layer& layer, double compSeconds);

}  // namespace Sim
