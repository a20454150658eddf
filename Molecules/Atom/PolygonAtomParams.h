// Parameter indices of the Polygon atom effect; an identifier is its index, and saved
// projects rely on both.
#pragma once

#include "Atom/RepeaterParams.h"
#include "OrvaneCommonParams.h"

namespace PolygonAtom::Param {

enum Index : int {
    kMoleculeId = 1,
    kType,
    kPosition,
    kSize,
    kScale,
    kSides,
    kStarness,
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
    kWipe,                                                 // topic
    kWipeFirst,                                            // the wipe group's members follow in Common::WipeParam order
    kSettings = kWipeFirst + Common::kWipeParamCount + 1,  // topic, after the wipe topic's end
    kRepeaterBase = kSettings + 7,                         // after four rows, the settings end and the "Repeater" topic
    kOn = kRepeaterBase + Common::RepeaterGroup::kCount + 1,
    kNewGroup,
    kParamCount  // the input layer included
};
static_assert(kWipeFirst == 20 && kSettings == 33 && kRepeaterBase == 40 && kOn == 153 && kParamCount == 155,
              "saved projects hold these identifiers");

}  // namespace PolygonAtom::Param
