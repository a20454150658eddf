// The Molecule Exploder effect's match name and the positions of its parameters (every
// identifier equals its position; saved projects hold values under them).
#pragma once

#include "Sprite/MoleculeSlotLayout.h"

namespace SpriteExploder {

const char* getPluginName();

namespace Param {
enum Position : int {
    kExplode = 1,
    kNumber = 2,
    kDelay = 3,
    kMoleculeMode = 4,
    kMoleculeNumber = 6,
    kFirstSlot = 7,  // slot n (0-based) from kFirstSlot + n x kSlotStride
    kSlotStride = 24,
    kSlotCount = 10,
    kPosition = 248,
    kPositionZ = 249,
    kBlock = 251,  // the exploder block, 116 parameters
    kVelocityX = 369,
    kVelocityY = 370,
    kVelocityZ = 371,
    kScatterVelocity = 372,
    kInherentVelocity = 373,
    kScatterInherentVelocity = 374,
    kOmnidirectionalVelocity = 375,
    kScatterOmnidirectionalVelocity = 376,
    kResistance = 377,
    kResistOrientation = 378,
    kAccelerationX = 381,
    kAccelerationY = 382,
    kAccelerationZ = 383,
    kMotion = 385,  // topic
    kMotionInPoint = 386,
    kMotionDuration = 387,
    kMotionPosition = 388,
    kMotionPositionZ = 389,
    kMotionScale = 390,
    kMotionRotation = 391,
    kMotionOrientationX = 393,
    kMotionOrientationY = 394,
    kMotionOrientationZ = 395,
    kMotionOpacity = 397,
    kMotionColor = 398,
    kMotionColorOpacity = 399,
    kMotionHue = 400,
    kMotionLightness = 401,
    kMotionSaturation = 402,
    kExploderSeed = 404,
    kSeedChangesKeyByKey = 405,
    kReverse = 406,
    kScale = 407,
    kGraphicScalingOnly = 408,
    kRotation = 409,
    kOrientationX = 411,
    kOrientationY = 412,
    kOrientationZ = 413,
    kOrientationSpeedX = 414,
    kOrientationSpeedY = 415,
    kOrientationSpeedZ = 416,
    kScatterOrientationSpeedX = 417,
    kScatterOrientationSpeedY = 418,
    kScatterOrientationSpeedZ = 419,
    kMinScatterOrientationSpeed = 420,
    kTransformOrientation = 421,
    kOpacity = 423,
    kColor = 424,
    kColorOpacity = 425,
    kHue = 426,
    kLightness = 427,
    kSaturation = 428,
    kSeed = 429,
    kOn = 430,
    kGuide = 432,  // "Color", "Opacity", "Stroke Width"
    kParamCount = 436
};

// The slots carry no static timing.
inline constexpr Common::MoleculeSlotLayout kSlots{kFirstSlot, false};
static_assert(kSlots.stride() == kSlotStride, "24 parameters a slot");
}  // namespace Param

}  // namespace SpriteExploder
