/*
 * Greys parameter rows through the host, one row at a time. applyGreyStates walks a list of
 * states. greyFillStroke derives that list from the "Fill/Stroke" popup and the three rows after
 * it. greyOutlineOfType first greys or enables the popup itself.
 */
#include "Atom/GreyOut.h"

#include "orvane/parameter/checkout.h"

namespace Common {

namespace {

enum FillStroke { kFill = 1, kStroke = 2, kFillAndStroke = 3 };

}  // namespace

PF_Err applyGreyStates(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                       std::initializer_list<GreyState> states) {
    for (const GreyState& state : states) {
        if (const PF_Err err = Orvane::grayOutParameter(in_data, suites, params, state.index, state.grey)) return err;
    }
    return PF_Err_NONE;
}

PF_Err greyFillStroke(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[], int fillStrokeIndex) {
    const A_long mode = params[fillStrokeIndex]->u.pd.value;
    // A value outside 1 to 3 leaves every row as it is.
    if (mode < kFill || mode > kFillAndStroke) return PF_Err_NONE;
    const bool strokeUsed = mode != kFill;
    // Fill (1) greys the stroke colour and width, Stroke (2) greys only the fill colour, and Fill
    // & Stroke (3) greys nothing.
    return applyGreyStates(in_data, suites, params,
                           {{fillStrokeIndex + 1, mode == kStroke},
                            {fillStrokeIndex + 2, !strokeUsed},
                            {fillStrokeIndex + 3, !strokeUsed}});
}

PF_Err greyOutlineOfType(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[], bool faded,
                         int fillStrokeIndex) {
    const PF_Err err = applyGreyStates(in_data, suites, params, {{fillStrokeIndex, faded}});
    if (err) return err;
    // The normal form greys by the popup's value.
    if (!faded) return greyFillStroke(in_data, suites, params, fillStrokeIndex);
    // The faded form ignores the popup's value: the fill colour stays enabled and the stroke pair
    // is greyed.
    return applyGreyStates(in_data, suites, params,
                           {{fillStrokeIndex + 1, false}, {fillStrokeIndex + 2, true}, {fillStrokeIndex + 3, true}});
}

}  // namespace Common
