// Parameter indices of the Triangle atom effect.
#pragma once

#include "Atom/CornerAtomParams.h"

namespace TriangleAtom {

using Param = Common::CornerParam<3>;
static_assert(Param::kWipeFirst == 12 && Param::kSettings == 25 && Param::kRepeaterBase == 32 && Param::kOn == 145 &&
                  Param::kParamCount == 147,
              "saved projects hold these identifiers");

}  // namespace TriangleAtom
