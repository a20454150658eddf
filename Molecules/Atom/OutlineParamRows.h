// The rows that end the own parameters of the atoms drawn as one filled or stroked outline
// (Rectangle, Quadrangle, Triangle): "Fill/Stroke" and what it greys, then "Opacity".
#pragma once

#include "Common/ParamRows.h"

namespace Common {

inline constexpr ParamRow kOutlineRows[] = {
    popup("Fill/Stroke", "Fill|Stroke|Fill & Stroke", 1), color("Fill Color", {255, 255, 0, 0}),
    color("Stroke Color", {255, 255, 255, 255}),          floatSlider("Stroke Width", 20, 0, 10000, 0, 50, 1),
    percentSlider("Opacity", 100, 0, 100, 0, 100, 1),
};
inline constexpr int kOutlineRowCount = sizeof(kOutlineRows) / sizeof(kOutlineRows[0]);

}  // namespace Common
