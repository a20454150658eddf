// Parameter indices of the Cross atom effect.
#pragma once

#include "Atom/TurnedAtomParams.h"

namespace CrossAtom {

// Three own rows: "Cap" sits at index 2, and "Length" and "Thickness" take the turned layout's
// first and second length slots.
struct Param : Common::TurnedParam<3> {
    static constexpr int kCap = 2;
    static constexpr int kLength = kFirstLength;
    static constexpr int kThickness = kSecondLength;
};
static_assert(Param::kWipeFirst == 14 && Param::kSettings == 27 && Param::kRepeaterBase == 34 && Param::kOn == 147 &&
                  Param::kParamCount == 149,
              "saved projects hold these identifiers");

}  // namespace CrossAtom
