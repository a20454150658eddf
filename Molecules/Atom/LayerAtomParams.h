// Parameter indices of the Layer atom effect.
#pragma once

#include "Atom/RepeaterParams.h"
#include "OrvaneCommonParams.h"

namespace LayerAtom::Param {

enum Index : int {
    kMoleculeId = 1,
    kLayer,
    kFreezeFrame,
    kStretch,
    kTimeOffset,
    kTimePercent,
    kPosition,
    kSize,
    kScale,
    kRotation,
    kOpacity,
    kColorMode,
    kHue,
    kLightness,
    kSaturation,
    kColor,
    kWipe,       // topic
    kWipeFirst,  // the wipe group's members follow in Common::WipeParam order
    kSettings = kWipeFirst + Common::kWipeParamCount + 1,  // topic, after the wipe topic's end
    kBlendWithColor,
    kApplyHlsToColor,
    kRepeaterBase = kApplyHlsToColor + 3,  // after the settings end and the "Repeater" topic
    kOn = kRepeaterBase + Common::RepeaterGroup::kCount + 1,
    kNewGroup,
    kParamCount  // the input layer included
};
static_assert(kSettings == 31 && kRepeaterBase == 36 && kOn == 149 && kParamCount == 151,
              "saved projects hold these identifiers");

// "Color Mode" items.
enum ColorMode { kHls = 1, kTint = 2, kFill = 3 };

}  // namespace LayerAtom::Param
