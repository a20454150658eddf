// Rows the generator element effects share in their parameter tables.
#pragma once

#include "Atom/ParamRows.h"
#include "Sprite/SharedParamRows.h"

namespace Common {

inline constexpr PF_Pixel kOpaqueWhite{255, 255, 255, 255};
inline constexpr double kMillion = 1000000;

// The "Motion" topic of the generators that move their sprites over their lives, closed.
inline constexpr ParamRow kMotionRows[] = {
    groupStart("Motion"),
    floatSlider("Motion In Point(sec)", 0, -3000, 3000, -10, 10, 5),
    floatSlider("Motion Duration(sec)", 1, -3000, 3000, -10, 10, 5),
    point("Motion Position", 50, 50),
    floatSlider("Motion Position Z", 0, -kMillion, kMillion, -100, 100, 1),
    percentSlider("Motion Scale", 100, -100000, 100000, 0, 100, 2),
    angle("Motion Rotation", 0),
    groupStart("Motion Orientations"),
    angle("Motion Orientation X", 0),
    angle("Motion Orientation Y", 0),
    angle("Motion Orientation Z", 0),
    collapsedGroupEnd(),
    percentSlider("Motion Opacity", 100, 0, 100, 0, 100, 1),
    color("Motion Color", kOpaqueWhite),
    percentSlider("Motion Color Opacity", 0, 0, 100, 0, 100, 1),
    angle("Motion Hue", 0),
    percentSlider("Motion Lightness", 100, 0, 10000, 0, 200, 1),
    percentSlider("Motion Saturation", 100, 0, 10000, 0, 200, 1),
    collapsedGroupEnd(),
};

}  // namespace Common
