// One placed molecule instance of a sample. Generators append sprites to a block list; the sprite
// application moves them into a vector for effecting, sorting and drawing. A new sprite holds
// the neutral values, with which it draws its molecule as the molecule's own parameters say.
#pragma once

#include "Camera/E.h"
#include "orvane/color.h"
#include "orvane/vector.h"

namespace Common {

struct Sprite {
    double birthTime = 0.0;         // draw-order key of the Sprite mode, tie-break of the depth sorts
    double localTime = 0.0;         // seconds at which the molecule is drawn
    double perspectiveRatio = 0.0;  // written by the Texture Z mode only
    double cameraDepth = 0.0;       // written by the Texture Z mode only
    E frame;                        // orientation: unit axes
    Orvane::Vector3<double> birthPosition;  // layer pixels; effector zones may test it
    Orvane::Vector3<double> position;       // layer pixels, z the depth
    Orvane::Vector2<double> scale{1.0, 1.0};  // negative mirrors
    double graphicScale = 1.0;                // factor on sizes and stroke widths
    double rotation = 0.0;                    // radians, in the drawing plane
    double opacity = 1.0;
    Orvane::Color<float> hls{0.0f, 0.0f, 1.0f, 1.0f};  // red: hue shift (deg), green/blue: lightness/saturation factors
    Orvane::Color<float> color;                         // tint; alpha 0 is no tint
    Orvane::Color<float> light;                         // shading multipliers, written by the Z modes
    int moleculeIndex = 0;                              // molecule slot 0..9
    int seed = 0;                                       // added to DynamicParameters.seed
};

}  // namespace Common
