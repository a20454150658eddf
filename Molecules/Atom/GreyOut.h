// Greying rules of the atom effects' own parameters, applied through the host's
// parameter-UI update on the command's parameter array.
#pragma once

#include <initializer_list>

#include "AEGP_SuiteHandler.h"
#include "pf_effect.h"

namespace Common {

struct GreyState {
    int index;
    bool grey;  // false: enabled
};

// Applies the states in order; the first host error stops and is returned.
PF_Err applyGreyStates(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                       std::initializer_list<GreyState> states);

// The "Fill/Stroke" popup at index and the fill colour, stroke colour and stroke width
// that follow it: Fill greys the stroke pair, Stroke the fill colour, Fill & Stroke
// none; any other value changes nothing.
PF_Err greyFillStroke(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[], int fillStrokeIndex);

// The same popup and rows for an atom with a Normal and a Faded form: the faded form draws
// in the fill colour alone and greys the popup and the stroke pair; the normal form enables
// the popup and greys by its value.
PF_Err greyOutlineOfType(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[], bool faded,
                         int fillStrokeIndex);

}  // namespace Common
