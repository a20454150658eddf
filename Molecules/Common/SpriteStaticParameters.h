// Projection data of the Texture Z mode: where the sprite being drawn stands in 3-D space
// and how a layer point reaches the screen. Owned by StaticParameters.spriteStaticParameters
// and read by the atoms' texture drawing and the perspective drawers.
//
// The drawer pages call this record TextureContext; their names map onto it (no aliases, so
// code written with the other meaning fails to compile instead of dividing by the wrong thing):
//   screenMatrix -> matrix, origin -> position, axisX/axisY/axisZ -> frame.x/frame.y/frame.z,
//   depthFactor (the number k the drawers divide by) -> perspectiveRatio,
//   depthValue (the depth-colour function) -> depthFactor; zColor1, zColor2, project keep
//   their names.
#pragma once

#include <functional>
#include <utility>

#include "Camera/E.h"
#include "orvane/color.h"
#include "orvane/matrix.h"
#include "orvane/vector.h"

namespace Common {

// Layer point -> (screen x, screen y, camera depth) and whether the point can be seen.
using ProjectFunc = std::function<std::pair<Orvane::Vector3<double>, bool>(const Orvane::Vector3<double>&)>;
// Camera depth -> weight of zColor2 against zColor1, in [0, 1].
using DepthFactorFunc = std::function<float(double)>;

struct SpriteStaticParameters {
    Orvane::Matrix3<double> matrix;              // the effect's global matrix: projected, downsampled -> output
    Orvane::Vector3<double> position;            // the drawn sprite's position, layer pixels
    E frame;                                     // the drawn sprite's orientation frame
    double perspectiveRatio = 0.0;               // image-plane distance / the sprite's camera depth
    ProjectFunc project;
    DepthFactorFunc depthFactor;
    Orvane::Color<float> zColor1;                // alpha 1 once filled
    Orvane::Color<float> zColor2;
};

}  // namespace Common
