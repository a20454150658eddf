// What a parent generator hands down to its child, by value. A wrapping generator changes a
// copy (factors multiply, offsets add) and the generator that makes a sprite folds the seed
// into it (SeedFolding.h). A new seed holds the neutral root values; the Sprite and Sprite Z
// modes set graphicScale to |StaticParameters.scale| at the root.
#pragma once

#include "Common/BlockList.h"
#include "orvane/color.h"
#include "orvane/matrix.h"
#include "orvane/vector.h"

namespace Common {

struct SpriteSeed {
    double timeStretch = 1.0;  // multiplies the molecule durations and lives a generator uses
    Orvane::Vector2<double> scale{1.0, 1.0};
    double graphicScale = 1.0;
    double rotation = 0.0;
    double opacity = 1.0;
    Orvane::Color<float> hls{1.0f, 0.0f, 1.0f, 1.0f};  // red added to the hue shift, green/blue multiply
    Orvane::Color<float> color;                         // laid over the sprite's colour
    int seed = 0;
};

// One instance of a childless Molecule Repeater (inside Molecule Point), handed back instead
// of drawn.
struct SpriteSeedWithM {
    SpriteSeed seed;                             // the instance's merged seed
    Orvane::Matrix4<double> matrix;              // instance offset, repeater transform and parent
    Orvane::Matrix4<double> orientationMatrix;   // the layout's axis rotation
    Orvane::Vector3<double> orientation;         // scatter angles about X, Y, Z, radians
    Orvane::Vector3<double> direction;           // the exploder's release direction; (0, 0, 0) from the layouts
};

// The instances a Molecule Point's repeater lists in one call: up to the frame's sprite bound, gigabytes, taken from
// the front as they become sprites.
using SpriteSeedList = BlockList<SpriteSeedWithM>;

}  // namespace Common
