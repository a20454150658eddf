// Parameter indices of the Noise atom effect.
#pragma once

#include "Atom/RepeaterParams.h"
#include "OrvaneCommonParams.h"

namespace NoiseAtom::Param {

enum Index : int {
    kMoleculeId = 1,
    kNoiseDetails,    // topic
    kNoiseTransform,  // topic inside "Noise Details"
    kNoiseAnchorPoint,
    kNoisePosition,
    kNoiseUniformScaling,
    kNoiseScaleX,
    kNoiseScaleY,
    kNoiseRotation,
    kNoiseTransformEnd,
    kNoiseOctaves,
    kNoiseContrast,
    kNoiseBrightness,
    kNoiseEvolution,
    kNoiseEvolutionCycle,
    kNoiseSeed,
    kNoiseDetailsEnd,
    kPosition,
    kShape,
    kWidth,
    kHeight,
    kPhase,
    kRadius,
    kScale,
    kInnerRadius,
    kPower,
    kHighlightColor,
    kHighlightOpacity,
    kShadowColor,
    kShadowOpacity,
    kOpacity,
    kWipe,       // topic
    kWipeFirst,  // the wipe group's members follow in Common::WipeParam order
    // Settings topic: highlight in the fill places, shadow in the stroke places.
    kSettings = kWipeFirst + Common::kWipeParamCount + 1,
    kRepeaterBase = kSettings + 7,  // after four rows, the settings end and the "Repeater" topic
    kOn = kRepeaterBase + Common::RepeaterGroup::kCount + 1,
    kNewGroup,
    kParamCount  // the input layer included
};
static_assert(kSettings == 46 && kRepeaterBase == 53 && kOn == 166 && kParamCount == 168,
              "saved projects hold these identifiers");

// "Shape" items.
enum Shape { kRectangle = 1, kCircle = 2 };

}  // namespace NoiseAtom::Param
