// Parameter indices of the Polygon atom effect.
#pragma once

#include "Atom/OutlineParams.h"

namespace PolygonAtom {

// The outline rows begin at 14, right after kInvert at 13.
struct Param : Common::OutlineParam<14> {
    static constexpr int kType = 2;
    static constexpr int kPosition = 3;
    static constexpr int kSize = 4;
    static constexpr int kScale = 5;
    static constexpr int kSides = 6;
    static constexpr int kStarness = 7;
    static constexpr int kInnerRadius = 8;
    static constexpr int kCentralAngle = 9;
    static constexpr int kAlignment = 10;
    static constexpr int kPhase = 11;
    static constexpr int kPower = 12;
    static constexpr int kInvert = 13;
};
// These values are fixed at compile time, so adding or removing a row anywhere above them fails to
// build instead of shifting saved parameter indices.
static_assert(Param::kWipeFirst == 20 && Param::kSettings == 33 && Param::kRepeaterBase == 40 && Param::kOn == 153 &&
                  Param::kParamCount == 155,
              "saved projects hold these identifiers");

}  // namespace PolygonAtom
