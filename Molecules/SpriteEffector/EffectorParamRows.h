// Parameter rows more than one effector element adds: the "Axes" group, and the changes of
// the Effector and the Transition Effector, from "Override Molecule ID" to "Saturation".
#pragma once

#include "Common/ParamRows.h"
#include "SpriteEffector/EffectorElement.h"

namespace Common {

// These five rows are added consecutively. In the Noise Field, the "Axes" start at 48 puts Axis X,
// Y and Z at 49, 50 and 51 and the end at 52, just before the first property at 53.
inline constexpr ParamRow kAxesGroupRows[] = {
    groupStart("Axes"), angle("Axis X", 0), angle("Axis Y", 0), angle("Axis Z", 0), collapsedEnd(),
};

// Ten items, one per molecule checkbox of the frame; the popup's default of 1 selects "Molecule
// 1".
inline constexpr const char* kMoleculeItems =
    "Molecule 1|Molecule 2|Molecule 3|Molecule 4|Molecule 5|Molecule 6|Molecule 7|Molecule 8|Molecule 9|Molecule 10";

// The order is part of the layout. Positions here become consecutive identifiers, and the axes
// guide expects "R Center" and "R Center Z" right after "Use Zone Center" inside "R Details".
inline constexpr ParamRow kChangeRows[] = {
    checkbox("Override Molecule ID", false, kTwirly),
    popup("Molecule ID", kMoleculeItems, 1),
    floatSlider("Time(sec)", 0, -3000, 3000, -10, 10, 5),
    floatSlider("X", 0, -100000, 100000, -100, 100, 1),
    floatSlider("Y", 0, -100000, 100000, -100, 100, 1),
    floatSlider("Z", 0, -100000, 100000, -100, 100, 1),
    floatSlider("R", 0, -100000, 100000, -100, 100, 1),
    groupStart("R Details"),
    checkbox("Use Zone Center", true),
    point("R Center", 50, 50),
    floatSlider("R Center Z", 0, -1000000, 1000000, -100, 100, 1),
    collapsedEnd(),
    percentSlider("Scale", 100, -10000, 10000, -100, 100, 1),
    checkbox("Graphic Scaling Only", false, PF_ParamFlag_CANNOT_TIME_VARY),
    angle("Rotation", 0),
    groupStart("Orientations"),
    angle("Orientation X", 0),
    angle("Orientation Y", 0),
    angle("Orientation Z", 0),
    collapsedEnd(),
    percentSlider("Opacity", 100, 0, 100, 0, 100, 1),
    color("Color", {255, 255, 0, 0}),
    percentSlider("Color Opacity", 0, 0, 100, 0, 100, 1),
    angle("Hue", 0),
    percentSlider("Lightness", 100, -10000, 10000, -100, 100, 1),
    percentSlider("Saturation", 100, -10000, 10000, -100, 100, 1),
};

}  // namespace Common
