// Parameter indices of the Transform atom effect; an identifier is its index, and saved
// projects rely on both.
#pragma once

namespace TransformAtom::Param {

enum Index : int {
    kMoleculeId = 1,
    kTimeMode,
    kTime,
    kAnchorPoint,
    kPosition,
    kScale,
    kGraphicScalingOnly,
    kRotation,
    kOpacity,
    kColor,
    kColorOpacity,
    kHue,
    kLightness,
    kSaturation,
    kSeed,
    kTarget,
    kParamCount  // the input layer included
};
static_assert(kTarget == 16, "saved projects hold these identifiers");

}  // namespace TransformAtom::Param
