// Parameter indices of the atom effects drawn through N corners (Triangle 3, Quadrangle 4);
// an identifier is its index, and saved projects rely on both.
#pragma once

#include "Atom/RepeaterParams.h"
#include "OrvaneCommonParams.h"

namespace Common {

template <int N>
struct CornerParam {
    static constexpr int kMoleculeId = 1;
    static constexpr int kFirstPoint = 2;  // "Point 1" .. "Point N"
    static constexpr int kScale = kFirstPoint + N;
    static constexpr int kFillStroke = kScale + 1;
    static constexpr int kFillColor = kFillStroke + 1;
    static constexpr int kStrokeColor = kFillColor + 1;
    static constexpr int kStrokeWidth = kStrokeColor + 1;
    static constexpr int kOpacity = kStrokeWidth + 1;
    static constexpr int kWipe = kOpacity + 1;  // topic
    static constexpr int kWipeFirst = kWipe + 1;
    static constexpr int kSettings = kWipeFirst + kWipeParamCount + 1;  // topic, after the wipe topic's end
    static constexpr int kRepeaterBase = kSettings + 7;  // after four rows, the settings end and the "Repeater" topic
    static constexpr int kOn = kRepeaterBase + RepeaterGroup::kCount + 1;
    static constexpr int kNewGroup = kOn + 1;
    static constexpr int kParamCount = kNewGroup + 1;  // the input layer included
};

}  // namespace Common
