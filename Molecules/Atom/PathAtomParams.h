// Parameter indices of the Path atom effect.
#pragma once

#include "Atom/StrokeParams.h"

namespace PathAtom {

// The base is given 10, the index where the stroke rows begin, right after the group end at 9.
struct Param : Common::StrokeParam<10> {
    static constexpr int kType = 2;
    static constexpr int kPath = 3;
    static constexpr int kPathTransform = 4;  // topic
    static constexpr int kAnchorPoint = 5;
    static constexpr int kPosition = 6;
    static constexpr int kPathScale = 7;
    static constexpr int kPathRotation = 8;
};
// With stroke rows from 10, "Scale" falls on 18 and "Fill/Stroke" on 23, and the rest follows from
// the shared outline layout.
static_assert(Param::kScale == 18 && Param::kFillStroke == 23 && Param::kWipeFirst == 29 && Param::kSettings == 42 &&
                  Param::kRepeaterBase == 49 && Param::kOn == 162 && Param::kParamCount == 164,
              "saved projects hold these identifiers");

}  // namespace PathAtom
