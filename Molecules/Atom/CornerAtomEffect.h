// The parts of the Triangle and Quadrangle atom effects that differ only in the number of
// corners: the rows after the points, the greying and the descriptor.
#pragma once

#include "Atom/AtomEffect.h"
#include "Atom/CornerAtomParams.h"
#include "Atom/GreyOut.h"
#include "Atom/OutlineParamRows.h"

namespace Common {

inline constexpr ParamRow kCornerScaleRow = percentSlider("Scale", 100, 0, 100000, 0, 100, 1);

// The N "Point" rows, then "Scale" and the outline rows.
template <int N>
PF_Err addCornerParams(PF_InData* in_data, const ParamRow (&pointRows)[N]) {
    using P = CornerParam<N>;
    if (const PF_Err err = addParamRows(in_data, pointRows, P::kFirstPoint)) return err;
    if (const PF_Err err = addParamRow(in_data, kCornerScaleRow, P::kScale)) return err;
    return addParamRows(in_data, kOutlineRows, P::kFillStroke);
}

template <int N>
PF_Err greyCornerParams(PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[]) {
    return greyFillStroke(in_data, suites, params, CornerParam<N>::kFillStroke);
}

template <int N>
constexpr AtomEffectDescriptor cornerAtomDescriptor(const char* matchName, PF_Err (*addOwnParams)(PF_InData*)) {
    using P = CornerParam<N>;
    return {matchName, AtomEffectKind::Shape, kAtomOutFlags, kAtomOutFlags2,        P::kParamCount,
            P::kWipe,  P::kRepeaterBase,      addOwnParams,  addFillStrokeSettings, greyCornerParams<N>,
            nullptr};
}

}  // namespace Common
