// Parameter indices of the atom effects drawn as one turned shape of two lengths
// (Rectangle, Cross): everything from "Position" on lies in the same order. An identifier
// is its index, and saved projects rely on both.
#pragma once

#include "Atom/OutlineParams.h"

namespace Common {

template <int Position>
struct TurnedParam : OutlineParam<Position + 5> {
    static constexpr int kPosition = Position;
    static constexpr int kFirstLength = kPosition + 1;
    static constexpr int kSecondLength = kFirstLength + 1;
    static constexpr int kScale = kSecondLength + 1;
    static constexpr int kPhase = kScale + 1;
};

}  // namespace Common
