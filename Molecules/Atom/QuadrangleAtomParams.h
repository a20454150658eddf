// Parameter indices of the Quadrangle atom effect.
#pragma once

#include "Atom/CornerAtomParams.h"

namespace QuadrangleAtom {

using Param = Common::CornerParam<4>;
static_assert(Param::kWipeFirst == 13 && Param::kSettings == 26 && Param::kRepeaterBase == 33 && Param::kOn == 146 &&
                  Param::kParamCount == 148,
              "saved projects hold these identifiers");

}  // namespace QuadrangleAtom
