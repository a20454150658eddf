// Parameter indices of the Molecule Transform effect; an identifier is its index, and saved
// projects rely on both. The "First Transform" and "Last Transform" groups repeat the fields of
// the "Transform" group (from kAnchorPoint on) at +14 and +28; "Transition 2" repeats
// "Transition" at +14.
#pragma once

#include "pf_effect.h"

namespace Common::SpriteTransformParam {

enum Index : int {
    kTimeMode = 1,
    kTime = 2,
    kTransformMode = 3,
    kNumber = 4,
    kDelay = 5,
    kTransformTopic = 6,
    kInPoint = 7,
    kDuration = 8,
    kAnchorPoint = 9,
    kAnchorPointZ = 10,
    kPosition = 11,
    kPositionZ = 12,
    kUniformScaling = 13,
    kScaleX = 14,
    kScaleY = 15,
    kScaleZ = 16,
    kGraphicScaling = 17,
    kXRotation = 18,
    kYRotation = 19,
    kZRotation = 20,
    kTransformTopicEnd = 21,
    kFirstTransformTopic = 22,
    kLastTransformTopic = 36,
    kTransitionTopic = 50,
    kTransitionInPoint = 51,
    kTransitionDuration = 52,
    kTransitionStretch = 53,
    kTransitionPosition = 54,
    kTransitionPositionZ = 55,
    kTransitionScale = 56,
    kTransitionGraphicScalingOnly = 57,
    kTransitionRotation = 58,
    kTransitionOpacity = 59,
    kTransitionHue = 60,
    kTransitionLightness = 61,
    kTransitionSaturation = 62,
    kTransitionTopicEnd = 63,
    kScatterTopic = 78,
    kScatterStretch = 79,
    kScatterX = 80,
    kScatterY = 81,
    kScatterZ = 82,
    kScatterScale = 83,
    kScatterGraphicScalingOnly = 84,
    kScatterRotation = 85,
    kScatterOpacity = 86,
    kScatterHue = 87,
    kScatterLightness = 88,
    kScatterSaturation = 89,
    kScatterSeed = 90,
    kSeedForScatter = 91,
    kScatterTopicEnd = 92,
    kParamCount = 93  // the input layer included
};

// From a "Transform" field to the same field of the other groups.
constexpr int kFirstShift = 14;
constexpr int kLastShift = 28;
// From a "Transition" parameter to the same one of "Transition 2".
constexpr int kTransition2Shift = 14;

// "Time Mode" and "Transform Mode" items.
enum TimeMode : int { kRelative = 1, kAbsolute = 2 };
enum TransformMode : int { kInPointAndDuration = 1, kFirstAndLast = 2 };

static_assert(kFirstTransformTopic + kFirstShift == kLastTransformTopic, "the groups follow each other");
static_assert(kTransitionTopicEnd + 1 + kTransition2Shift == kScatterTopic, "\"Transition 2\" ends before Scatter");

}  // namespace Common::SpriteTransformParam

namespace Common {

// Adds parameters 1 to 92 in order; the first refused one ends the list and is returned.
PF_Err SpriteTransformParamsSetup(PF_InData* in_data);

}  // namespace Common
