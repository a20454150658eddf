// The emitter block: 88 parameters that describe where a Molecule Emitter releases its
// sprites (source shape, axes, transform, shape inputs, colour transition, scatter). The
// Molecule Emitter carries it at 249; a parameter is addressed as base + offset.
#pragma once

#include "Sprite/ShapeBlockHead.h"

namespace Common {

namespace EmitterOffset {

using namespace ShapeBlockHead;

enum Offset : int {
    kScatter = 68,  // group
    kScatterStretch = 69,
    kScatterX = 70,
    kScatterY = 71,
    kScatterZ = 72,
    kScatterScale = 73,
    kScatterGraphicScalingOnly = 74,
    kScatterRotation = 75,
    kScatterOrientations = 76,  // group
    kScatterOrientationX = 77,
    kScatterOrientationY = 78,
    kScatterOrientationZ = 79,
    kScatterOrientationsEnd = 80,
    kScatterOpacity = 81,
    kScatterHue = 82,
    kScatterLightness = 83,
    kScatterSaturation = 84,
    kScatterSeed = 85,
    kSeedForScatter = 86,
    kScatterEnd = 87,
    kCount = 88
};

}  // namespace EmitterOffset

namespace EmitterType = ShapeType;

}  // namespace Common
