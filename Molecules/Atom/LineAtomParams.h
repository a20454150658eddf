// Parameter indices of the Line atom effect.
#pragma once

#include "Atom/OutlineParams.h"

namespace LineAtom {

// The Line rows here end at index 19, and the effect's static_assert places kFillStroke at 20,
// right after kInvert.
struct Param : Common::OutlineParam<20> {
    static constexpr int kShape = 2;
    static constexpr int kType = 3;
    static constexpr int kPointNumber = 4;
    // The five points take indices 5 to 9, which puts kCenter at 10.
    static constexpr int kPoint1 = 5;  // "Point 1" .. "Point 5" follow
    static constexpr int kCenter = 10;
    static constexpr int kRadius = 11;
    static constexpr int kSides = 12;
    static constexpr int kPhase = 13;
    static constexpr int kLength = 14;
    static constexpr int kAlignment = 15;
    static constexpr int kThickness = 16;
    static constexpr int kInnerThickness = 17;
    static constexpr int kPower = 18;
    static constexpr int kInvert = 19;
};
// These indices must stay fixed: if any of them moved, stored parameter identifiers would point at
// the wrong rows.
static_assert(Param::kWipeFirst == 26 && Param::kSettings == 39 && Param::kRepeaterBase == 46 && Param::kOn == 159 &&
                  Param::kParamCount == 161,
              "saved projects hold these identifiers");

// "Shape" items.
enum Shape { kPolyline = 1, kCircle = 2, kPolygon = 3 };

}  // namespace LineAtom
