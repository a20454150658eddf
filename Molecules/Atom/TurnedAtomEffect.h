// The parts of the Rectangle and Cross atom effects that differ only in where "Position"
// lies: the rows after the two lengths and the descriptor.
#pragma once

#include "Atom/AtomEffect.h"
#include "Atom/OutlineParamRows.h"
#include "Atom/TurnedAtomParams.h"

namespace Common {

inline constexpr ParamRow kTurnedRows[] = {
    percentSlider("Scale", 100, 0, 100000, 0, 100, 2),
    angle("Phase", 0),
};

// The shape's own rows up to its second length, then "Scale", "Phase" and the outline rows.
template <int Position, std::size_t N>
PF_Err addTurnedParams(PF_InData* in_data, const ParamRow (&ownRows)[N]) {
    using P = TurnedParam<Position>;
    static_assert(N == P::kScale - 2, "the own rows run from after \"Molecule ID\" to the second length");
    if (const PF_Err err = addParamRows(in_data, ownRows, 2)) return err;
    if (const PF_Err err = addParamRows(in_data, kTurnedRows, P::kScale)) return err;
    return addParamRows(in_data, kOutlineRows, P::kFillStroke);
}

template <int Position>
constexpr AtomEffectDescriptor turnedAtomDescriptor(const char* matchName, PF_Err (*addOwnParams)(PF_InData*),
                                                    PF_Err (*greyOwnParams)(PF_InData*, AEGP_SuiteHandler&,
                                                                            PF_ParamDef*[])) {
    using P = TurnedParam<Position>;
    return {matchName,        AtomEffectKind::Shape, kAtomOutFlags,         kAtomOutFlags2, P::kParamCount, P::kWipe,
            P::kRepeaterBase, addOwnParams,          addFillStrokeSettings, greyOwnParams,  nullptr};
}

}  // namespace Common
