// Parameter indices of the Rectangle atom effect.
#pragma once

#include "Atom/TurnedAtomParams.h"

namespace RectangleAtom {

// Width and height take the first and second length slots of the shared turned layout.
struct Param : Common::TurnedParam<2> {
    static constexpr int kWidth = kFirstLength;
    static constexpr int kHeight = kSecondLength;
};
// The same indices as the Quadrangle atom's; any change to the row counts fails here instead of
// breaking saved projects.
static_assert(Param::kWipeFirst == 13 && Param::kSettings == 26 && Param::kRepeaterBase == 33 && Param::kOn == 146 &&
                  Param::kParamCount == 148,
              "saved projects hold these identifiers");

}  // namespace RectangleAtom
