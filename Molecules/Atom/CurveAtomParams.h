// Parameter indices of the Curve atom effect.
#pragma once

#include "Atom/StrokeParams.h"

namespace CurveAtom {

struct Param : Common::StrokeParam<7> {
    static constexpr int kType = 2;
    static constexpr int kPoint1 = 3;  // "Point 1" .. "Point 4" follow
};
static_assert(Param::kScale == 15 && Param::kFillStroke == 20 && Param::kWipeFirst == 26 && Param::kSettings == 39 &&
                  Param::kRepeaterBase == 46 && Param::kOn == 159 && Param::kParamCount == 161,
              "saved projects hold these identifiers");

}  // namespace CurveAtom
