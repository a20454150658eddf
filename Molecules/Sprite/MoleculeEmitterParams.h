// The Molecule Emitter effect's parameters: identifiers equal positions (saved projects hold
// values under them). The ten molecule slots start at 5, the emitter block at 249.
#pragma once

#include "Sprite/MoleculeSlotLayout.h"

namespace SpriteEmitter::Param {

// Values stay fixed because saved projects store parameter values under these numbers; positions
// such as 351, 352 and 356 have no name here.
enum Position : int {
    kNumber = 1,
    kMoleculeMode = 2,
    kMolecules = 3,  // topic
    kMoleculeNumber = 4,
    // Ten slots of 24 run from here: slot n begins at 5 + 24n, so they fill 5 to 244 and
    // kMoleculesEnd is the first position after them.
    kFirstSlot = 5,
    kMoleculesEnd = 245,
    kPosition = 246,
    kPositionZ = 247,
    kEmitter = 248,  // topic
    // kBlockEnd is kBlock + 88, the first position after the block.
    kBlock = 249,    // the emitter block, 88 parameters
    kBlockEnd = 337,
    kVelocities = 338,  // topic
    kVelocityX = 339,
    kVelocityY = 340,
    kVelocityZ = 341,
    kScatterVelocity = 342,
    kInherentVelocity = 343,
    kScatterInherentVelocity = 344,
    kOmnidirectionalVelocity = 345,
    kScatterOmnidirectionalVelocity = 346,
    kVelocityFromMotion = 347,
    kScatterVelocityFromMotion = 348,
    kResistance = 349,
    kResistOrientation = 350,
    kAccelerationX = 353,
    kAccelerationY = 354,
    kAccelerationZ = 355,
    kMotion = 357,  // topic
    kMotionInPoint = 358,
    kMotionDuration = 359,
    kMotionPosition = 360,
    kMotionPositionZ = 361,
    kMotionScale = 362,
    kMotionRotation = 363,
    kMotionOrientationX = 365,
    kMotionOrientationY = 366,
    kMotionOrientationZ = 367,
    kMotionOpacity = 369,
    kMotionColor = 370,
    kMotionColorOpacity = 371,
    kMotionHue = 372,
    kMotionLightness = 373,
    kMotionSaturation = 374,
    kEmitterSeed = 376,
    kReverse = 377,
    kScale = 378,
    kGraphicScalingOnly = 379,
    kRotation = 380,
    kOrientationX = 382,
    kOrientationY = 383,
    kOrientationZ = 384,
    kOrientationSpeedX = 385,
    kOrientationSpeedY = 386,
    kOrientationSpeedZ = 387,
    kScatterOrientationSpeedX = 388,
    kScatterOrientationSpeedY = 389,
    kScatterOrientationSpeedZ = 390,
    kMinScatterOrientationSpeed = 391,
    kTransformOrientation = 392,
    kAutoOrient = 394,
    kOpacity = 395,
    kColor = 396,
    kColorOpacity = 397,
    kHue = 398,
    kLightness = 399,
    kSaturation = 400,
    kSeed = 401,
    kOn = 402,
    kGuideGroup = 403,  // topic
    kGuide = 404,       // "Color", "Opacity", "Stroke Width"
    // One past the last position, 407.
    kCount = 408
};

// The first flag leaves out the static timing parameters, giving 24 per slot rather than the 26 a
// true flag gives.
inline constexpr Common::MoleculeSlotLayout kSlots{kFirstSlot, false, false};
// Fails the build if the slot layout no longer ends exactly at kMoleculesEnd.
static_assert(kSlots.end() == kMoleculesEnd, "ten slots of 24");

}  // namespace SpriteEmitter::Param
