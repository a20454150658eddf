// Parameter indices from "Length" on, the same in the Curve and Path atom effects: the dash
// pattern, "Thickness", the "Scale" group with its width profile, the faded rows and the
// outline rows.
#pragma once

#include "Atom/OutlineParams.h"

namespace Common {

template <int Length>
struct StrokeParam : OutlineParam<Length + 13> {
    static constexpr int kLength = Length;
    static constexpr int kOffset = Length + 1;
    static constexpr int kSegmentNumber = Length + 2;
    static constexpr int kSegmentLength = Length + 3;
    static constexpr int kThickness = Length + 4;
    static constexpr int kScaleGroup = Length + 5;  // topic
    static constexpr int kScaleInPoint = Length + 6;
    static constexpr int kScaleDuration = Length + 7;
    static constexpr int kScale = Length + 8;  // "Scale " with its trailing blank
    static constexpr int kInnerRadius = Length + 10;
    static constexpr int kPower = Length + 11;
    static constexpr int kInvert = Length + 12;
};

}  // namespace Common
