// The Molecule Transporter effect's parameters: identifiers equal positions (saved projects
// hold values under them). The ten molecule slots start at 5, the emitter's transporter block
// at 249 and the collector's at 279.
#pragma once

#include "Sprite/MoleculeSlotLayout.h"

namespace SpriteTransporter::Param {

enum Position : int {
    kNumber = 1,
    kMoleculeMode = 2,
    kMolecules = 3,  // topic
    kMoleculeNumber = 4,
    kFirstSlot = 5,
    kMoleculesEnd = 245,
    kEmitterPosition = 246,
    kEmitterPositionZ = 247,
    kEmitter = 248,  // topic
    kEmitterBase = 249,
    kEmitterEnd = 275,
    kCollectorPosition = 276,
    kCollectorPositionZ = 277,
    kCollector = 278,  // topic
    kCollectorBase = 279,
    kCollectorEnd = 305,
    kScatter = 306,  // topic
    kScatterStretch = 307,
    kScatterX = 308,
    kScatterY = 309,
    kScatterZ = 310,
    kScatterScale = 311,
    kScatterGraphicScalingOnly = 312,
    kScatterRotation = 313,
    kScatterOrientationX = 315,
    kScatterOrientationY = 316,
    kScatterOrientationZ = 317,
    kScatterOpacity = 319,
    kScatterHue = 320,
    kScatterLightness = 321,
    kScatterSaturation = 322,
    kScatterSeed = 323,
    kSeedForScatter = 324,
    kScatterEnd = 325,
    kMotion = 326,  // topic
    kMotionInPoint = 327,
    kMotionDuration = 328,
    kMotionPosition = 329,
    kMotionPositionZ = 330,
    kMotionScale = 331,
    kMotionRotation = 332,
    kMotionOrientationX = 334,
    kMotionOrientationY = 335,
    kMotionOrientationZ = 336,
    kMotionOpacity = 338,
    kMotionColor = 339,
    kMotionColorOpacity = 340,
    kMotionHue = 341,
    kMotionLightness = 342,
    kMotionSaturation = 343,
    kMotionEnd = 344,
    kTransporterSeed = 345,
    kReverse = 346,
    kScale = 347,
    kGraphicScalingOnly = 348,
    kRotation = 349,
    kOrientations = 350,  // topic
    kOrientationX = 351,
    kOrientationY = 352,
    kOrientationZ = 353,
    kOrientationSpeedX = 354,
    kOrientationSpeedY = 355,
    kOrientationSpeedZ = 356,
    kScatterOrientationSpeedX = 357,
    kScatterOrientationSpeedY = 358,
    kScatterOrientationSpeedZ = 359,
    kMinScatterOrientationSpeed = 360,
    kTransformOrientation = 361,
    kOrientationsEnd = 362,
    kAutoOrient = 363,
    kOpacity = 364,
    kColor = 365,
    kColorOpacity = 366,
    kHue = 367,
    kLightness = 368,
    kSaturation = 369,
    kSeed = 370,
    kOn = 371,
    kGuide = 372,  // topic
    kGuideStyle = 373,  // "Color", "Opacity", "Stroke Width"
    kGuideEnd = 376,
    kCount = 377
};

// The slots' group ends carry no collapse flag here, unlike the Point's and the Exploder's.
inline constexpr Common::MoleculeSlotLayout kSlots{kFirstSlot, false, false};
static_assert(kSlots.end() == kMoleculesEnd, "ten slots of 24");

}  // namespace SpriteTransporter::Param
