// The Molecule Point effect's parameters: identifiers equal positions (saved projects hold
// values under them). The ten molecule slots start at 11, the Molecule Repeater group at 276.
#pragma once

#include "Sprite/MoleculeSlotLayout.h"
#include "Sprite/SpriteRepeater.h"

namespace SpritePoint::Param {

enum Position : int {
    kMode = 1,
    kEternalLife = 2,
    kTimeMode = 3,
    kTime = 4,
    kDelay = 5,
    kDelayOrder = 6,
    kDelayOrderSeed = 7,
    kMoleculeMode = 8,
    kMolecules = 9,  // topic
    kMoleculeNumber = 10,
    kFirstSlot = 11,
    kMoleculesEnd = 271,
    kMoleculeSeed = 272,
    kPosition = 273,
    kPositionZ = 274,
    kRepeater = 275,  // topic
    kRepeaterBase = 276,
    kRepeaterEnd = 456,
    kMotion = 457,  // topic
    kMotionInPoint = 458,
    kMotionDuration = 459,
    kMotionPosition = 460,
    kMotionPositionZ = 461,
    kMotionScale = 462,
    kMotionRotation = 463,
    kMotionOrientations = 464,  // topic
    kMotionOrientationX = 465,
    kMotionOrientationY = 466,
    kMotionOrientationZ = 467,
    kMotionOpacity = 469,
    kMotionColor = 470,
    kMotionColorOpacity = 471,
    kMotionHue = 472,
    kMotionLightness = 473,
    kMotionSaturation = 474,
    kMotionEnd = 475,
    kScale = 476,
    kRotation = 477,
    kOrientations = 478,  // topic
    kOrientationX = 479,
    kOrientationY = 480,
    kOrientationZ = 481,
    kTransformOrientation = 482,
    kOpacity = 484,
    kColor = 485,
    kColorOpacity = 486,
    kHue = 487,
    kLightness = 488,
    kSaturation = 489,
    kSeed = 490,
    kOn = 491,
    kCount = 492
};

inline constexpr Common::MoleculeSlotLayout kSlots{kFirstSlot, true};
static_assert(kSlots.end() == kMoleculesEnd, "ten slots of 26");
static_assert(kRepeaterBase == Common::SpriteRepeater::kEmbeddedBase, "the embedded group's place");

// "Mode" and "Time Mode" items.
inline constexpr int kModeStatic = 1;
inline constexpr int kModeDynamic = 2;
inline constexpr int kTimeModeRelative = 1;

}  // namespace SpritePoint::Param
