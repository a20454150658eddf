// The rows the Curve and Path atom effects share from "Length" to "Invert", and their
// greying by "Type" and "Fill/Stroke".
#pragma once

#include "Atom/GreyOut.h"
#include "Atom/OutlineParamRows.h"
#include "Common/ParamRows.h"

namespace Common {

inline constexpr ParamRow kStrokeRows[] = {
    percentSlider("Length", 100, 0, 100, 0, 100, 2),
    percentSlider("Offset", 0, -1000000, 1000000, 0, 100, 2),
    intSlider("Segment Number", 1, 1, 10000, 1, 10),
    percentSlider("Segment Length", 100, 0, 100, 0, 100, 2),
    floatSlider("Thickness", 30, 0, 100000, 0, 100, 1),
    groupStart("Scale"),
    secondsSlider("Scale In Point", 0, -3000, 3000, -10, 10, 5),
    secondsSlider("Scale Duration", 1, -3000, 3000, -10, 10, 5),
    percentSlider("Scale ", 100, 0, 100, 0, 100, 2),  // projects know it by its trailing blank
    groupEnd(),
    percentSlider("Inner Radius", 50, 0, 100, 0, 100, 2),
    floatSlider("Power", 2, 0.00001, 100, 1, 3, 2),
    checkbox("Invert", false),
};
inline constexpr int kStrokeRowCount = sizeof(kStrokeRows) / sizeof(kStrokeRows[0]);

// The stroke rows from lengthIndex on, then the outline rows.
inline PF_Err addStrokeRows(PF_InData* in_data, int lengthIndex) {
    const PF_Err err = addParamRows(in_data, kStrokeRows, lengthIndex);
    return err ? err : addParamRows(in_data, kOutlineRows, lengthIndex + kStrokeRowCount);
}

// Normal strokes use "Fill/Stroke" and what it greys, faded ones the fade's rows and the fill
// colour. P is the effect's StrokeParam; typeIndex its "Type".
template <typename P>
PF_Err greyStrokeParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[], int typeIndex) {
    const bool faded = params[typeIndex]->u.pd.value != 1;
    const PF_Err err = applyGreyStates(in_data, suites, params,
                                       {{P::kInnerRadius, !faded}, {P::kPower, !faded}, {P::kInvert, !faded}});
    return err ? err : greyOutlineOfType(in_data, suites, params, faded, P::kFillStroke);
}

}  // namespace Common
