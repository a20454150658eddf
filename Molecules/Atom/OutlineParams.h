// Parameter indices from "Fill/Stroke" on, the same in every shape atom effect that ends
// its own rows with the outline rows: the colours, "Stroke Width", "Opacity", the wipe and
// Settings topics, the Repeater group, "On" and "New Group".
#pragma once

#include "Atom/RepeaterParams.h"
#include "OrvaneCommonParams.h"

namespace Common {

template <int FillStroke>
struct OutlineParam {
    static constexpr int kMoleculeId = 1;
    static constexpr int kFillStroke = FillStroke;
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
