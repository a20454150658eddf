// Parameter indices of the Rectangle atom effect; an identifier is its index,
// and saved projects rely on both.
#pragma once

#include "Atom/RepeaterParams.h"
#include "OrvaneCommonParams.h"

namespace RectangleAtom::Param {

enum Index : int {
    kMoleculeId = 1,
    kPosition,
    kWidth,
    kHeight,
    kScale,
    kPhase,
    kFillStroke,
    kFillColor,
    kStrokeColor,
    kStrokeWidth,
    kOpacity,
    kWipe,                                                 // topic
    kWipeFirst,                                            // the wipe group's members follow in Common::WipeParam order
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
static_assert(kWipeFirst == kPosition + 11, "the shared turned-shape order");
static_assert(kWipeFirst == 13 && kSettings == 26 && kRepeaterBase == 33 && kOn == 146 && kParamCount == 148,
              "saved projects hold these identifiers");

}  // namespace RectangleAtom::Param
