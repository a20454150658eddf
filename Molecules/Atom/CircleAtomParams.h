// Parameter indices of the Circle atom effect; an identifier is its index, and saved
// projects rely on both.
#pragma once

#include "Atom/RepeaterParams.h"
#include "OrvaneCommonParams.h"

namespace CircleAtom::Param {

enum Index : int {
    kMoleculeId = 1,
    kType,
    kPosition,
    kSize,
    kScale,
    kInnerRadius,
    kCentralAngle,
    kAlignment,
    kPhase,
    kPower,
    kInvert,
    kFillStroke,
    kFillColor,
    kStrokeColor,
    kStrokeWidth,
    kOpacity,
    kWipe,       // topic
    kWipeFirst,  // the wipe group's members follow in Common::WipeParam order
    kSettings = kWipeFirst + Common::kWipeParamCount + 1,  // topic, after the wipe topic's end
    kBlendWithFill,
    kBlendWithStroke,
    kApplyHlsFill,
    kApplyHlsStroke,
    kRepeaterBase = kApplyHlsStroke + 3,  // after the settings end and the "Repeater" topic
    kOn = kRepeaterBase + Common::RepeaterGroup::kCount + 1,
    kNewGroup,
    kParamCount  // the input layer included
};
static_assert(kSettings == 31 && kRepeaterBase == 38 && kOn == 151 && kParamCount == 153,
              "saved projects hold these identifiers");

}  // namespace CircleAtom::Param
