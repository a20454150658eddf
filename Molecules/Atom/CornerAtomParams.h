// Parameter indices of the atom effects drawn through N corners (Triangle 3, Quadrangle 4);
// an identifier is its index, and saved projects rely on both.
#pragma once

#include "Atom/OutlineParams.h"

namespace Common {

template <int N>
struct CornerParam : OutlineParam<2 + N + 1> {
    static constexpr int kFirstPoint = 2;  // "Point 1" .. "Point N"
    static constexpr int kScale = kFirstPoint + N;
};

}  // namespace Common
