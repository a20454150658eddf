// Parameter rows that several effects and blocks share word for word: the head of the exploder
// and emitter blocks, the "Layer Details" and "Color Transition" groups of the Molecule Repeater
// group and those blocks, the transition, Motion and Scatter topics, and the head and sprite
// settings of the generators that give births per second.
#pragma once

#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "Common/ParamRows.h"
#include "Sprite/ShapeBlockHead.h"

namespace Common {

inline constexpr const char* kLayerItems =
    "Layer 1|Layer 2|Layer 3|Layer 4|Layer 5|Layer 6|Layer 7|Layer 8|Layer 9|Layer 10";
// Nine items are declared: the ninth is the empty one, so "Luminance" is never offered.
inline constexpr const char* kChannelItems =
    "Brightness|Red|Green|Blue|Alpha|Lightness|Saturation|Saturation(Cone)||Luminance";
inline constexpr int kChannelItemCount = 9;

constexpr ParamRow withTail(ParamRow row, const char* tail) {
    row.tail = tail;
    return row;
}
// A group end that carries the collapse flag (the end of "Scatter Orientations").
constexpr ParamRow collapsedGroupEnd() {
    ParamRow row = groupEnd();
    row.flags = kTwirly;
    return row;
}
// The rows of the tables one after another, as one table.
template <std::size_t... N>
constexpr std::array<ParamRow, (N + ...)> joinRows(const ParamRow (&... tables)[N]) {
    std::array<ParamRow, (N + ...)> rows{};
    const std::pair<const ParamRow*, std::size_t> parts[] = {{tables, N}...};
    std::size_t next = 0;
    for (const auto& part : parts) {
        for (std::size_t i = 0; i < part.second; ++i) rows[next++] = part.first[i];
    }
    return rows;
}
constexpr ParamRow secondsRow(const char* name, double dephault, int precision) {
    return floatSlider(name, dephault, -3000, 3000, -10, 10, precision);
}

// The axes and transform groups that place a shape block in 3D. Names starting with a space follow the block's
// name ("Repeater", "Exploder", "Emitter"): they are added with addPrefixedParamRows.
inline constexpr double kShapeBlockCoordinateLimit = 1000000;
inline constexpr ParamRow kShapeFrameRows[] = {
    groupStart(" Axes"),
    angle(" X Axis", 0),
    angle(" Y Axis", 0),
    angle(" Z Axis", 0),
    checkbox(" Axis Auto Orient", false),
    groupEnd(),
    groupStart(" Transform"),
    point(" Anchor Point", 50, 50),
    floatSlider(" Anchor Point Z", 0, -kShapeBlockCoordinateLimit, kShapeBlockCoordinateLimit, -100, 100, 1),
    point(" Position", 50, 50),
    floatSlider(" Position Z", 0, -kShapeBlockCoordinateLimit, kShapeBlockCoordinateLimit, -100, 100, 1),
    percentSlider(" Scale", 100, -kShapeBlockCoordinateLimit, 100000, 0, 100, 2),
    angle(" X Rotation", 0),
    angle(" Y Rotation", 0),
    angle(" Z Rotation", 0),
    groupEnd(),
};

// The head of the exploder and emitter blocks, named after the block as the frame is: the shape type, the frame,
// then the outline and layer sources.
inline constexpr ParamRow kShapeTypeRows[] = {
    popup(" Type", "Point|(-|Line|Path|Text Layer|(-|Plane|Layer|Disk|Ring|(-|Cuboid|Sphere|Sphere(Surface)",
          ShapeType::kCuboid, kStaticTwirly),
};
inline constexpr ParamRow kShapeSourceRows[] = {
    popup("Path", kPathItems, 1),
    popup("Text Layer", kTextLayerItems, 1),
    groupStart("Path Transform"),
    point("Path Anchor Point", 50, 50),
    point("Path Position", 50, 50),
    percentSlider("Path Scale", 100, -100000, 100000, 0, 100, 2),
    angle("Path Rotation", 0),
    groupEnd(),
    popup("Layer", kLayerItems, 1),
};
inline constexpr auto kShapeBlockHeadRows = joinRows(kShapeTypeRows, kShapeFrameRows, kShapeSourceRows);
inline constexpr int kShapeBlockHeadCount = int(kShapeBlockHeadRows.size());

// Then, after the layer details, the sizes and numbers of their geometric shapes, named the same way.
inline constexpr ParamRow kShapeBlockSizeRows[] = {
    checkbox("Use Number", false),
    intSlider("Number X", 10, 1, 10000000, 1, 20),
    floatSlider("Width", 500, -100000, 100000, 0, 500, 1),
    percentSlider("Alignment X", 50, -100000, 100000, 0, 100, 2),
    percentSlider("Even Row Offset", 0, -kShapeBlockCoordinateLimit, kShapeBlockCoordinateLimit, 0, 100, 1),
    intSlider("Number Y", 10, 1, 10000000, 1, 20),
    floatSlider("Height", 500, -100000, 100000, 0, 500, 1),
    percentSlider("Alignment Y", 50, -100000, 100000, 0, 100, 2),
    intSlider("Number Z", 1, 1, 10000000, 1, 20),
    floatSlider("Depth", 500, -100000, 100000, 0, 500, 1),
    percentSlider("Alignment Z", 50, -100000, 100000, 0, 100, 2),
    checkbox(" Auto Rotate", false),
    checkbox(" Auto Orient", false),
};

// "Layer Details" with its "Layer Map" group, both closed.
inline constexpr ParamRow kLayerDetailsRows[] = {
    groupStart("Layer Details"),
    checkbox("Freeze Frame", false, PF_ParamFlag_CANNOT_TIME_VARY),
    percentSlider("Stretch", 100, 0.001, 10000, 50, 200, 2),
    secondsRow("Time Offset(sec)", 0, 5),
    percentSlider("Time(%)", 0, 0, 100, 0, 100, 2),
    percentSlider("Layer Scale", 100, -100000, 100000, 0, 100, 2),
    groupStart("Layer Map"),
    checkbox("Layer Map Scale On", false),
    popupOf("Layer Map Scale Channel", kChannelItems, kChannelItemCount, 1),
    percentSlider("Layer Map Scale", 100, 0, 10000, 0, 100, 1),
    percentSlider("Layer Map Scale Offset", 0, -10000, 10000, 0, 100, 1),
    checkbox("Layer Map Graphic Scaling Only", false, PF_ParamFlag_CANNOT_TIME_VARY),
    checkbox("Layer Map Opacity On", true),
    popupOf("Layer Map Opacity Channel", kChannelItems, kChannelItemCount, 5),
    percentSlider("Layer Map Opacity", 100, 0, 10000, 0, 100, 1),
    percentSlider("Layer Map Opacity Offset", 0, -10000, 10000, 0, 100, 1),
    checkbox("Layer Map Color On", true),
    percentSlider("Layer Map Color Opacity", 100, 0, 100, 0, 100, 1),
    groupEnd(),
    groupEnd(),
};

// "Color Transition", closed.
inline constexpr ParamRow kColorTransitionRows[] = {
    groupStart("Color Transition"),
    popup("Color Transition Mode", "Normal|Per|Random", 1, kStaticTwirly),
    intSlider("Color Transition Per", 3, 1, 1000000, 1, 10),
    intSlider("Color Transition Seed", 0, -1000000, 1000000, 0, 10),
    secondsRow("Color Transition In Point(sec)", 0, 5),
    secondsRow("Color Transition Duration(sec)", 1, 5),
    color("Color Transition Color", {255, 255, 255, 255}),
    percentSlider("Color Transition Opacity", 0, 0, 100, 0, 100, 1),
    groupEnd(),
};

// One transition group; the caller's suffix goes after each stem and before its tail.
// positionZLimit bounds "Transition Position Z" both ways.
constexpr std::array<ParamRow, 12> transitionRows(double positionZLimit) {
    return {{
        secondsSlider("In Point", 0, -3000, 3000, -10, 10, 5),
        secondsSlider("Duration", 1, -3000, 3000, -10, 10, 5),
        percentSlider("Stretch", 100, 0.001, 10000, 50, 200, 2),
        point("Transition Position", 50, 50),
        withTail(floatSlider("Transition Position", 0, -positionZLimit, positionZLimit, -100, 100, 1), " Z"),
        percentSlider("Transition Scale", 100, 0, 100000, 0, 100, 2),
        checkbox("Graphic Scaling Only", false, PF_ParamFlag_CANNOT_TIME_VARY),
        angle("Transition Rotation", 0),
        percentSlider("Transition Opacity", 100, 0, 100, 0, 100, 1),
        angle("Transition Hue", 0),
        percentSlider("Transition Lightness", 100, 0, 10000, 0, 200, 1),
        percentSlider("Transition Saturation", 100, 0, 10000, 0, 200, 1),
    }};
}

// "Motion" with its "Motion Orientations", both closed: the group MotionGroup.h binds.
inline constexpr ParamRow kMotionRows[] = {
    groupStart("Motion"),
    secondsRow("Motion In Point(sec)", 0, 5),
    secondsRow("Motion Duration(sec)", 1, 5),
    point("Motion Position", 50, 50),
    floatSlider("Motion Position Z", 0, -1000000, 1000000, -100, 100, 1),
    percentSlider("Motion Scale", 100, -100000, 100000, 0, 100, 2),
    angle("Motion Rotation", 0),
    groupStart("Motion Orientations"),
    angle("Motion Orientation X", 0),
    angle("Motion Orientation Y", 0),
    angle("Motion Orientation Z", 0),
    collapsedGroupEnd(),
    percentSlider("Motion Opacity", 100, 0, 100, 0, 100, 1),
    color("Motion Color", {255, 255, 255, 255}),
    percentSlider("Motion Color Opacity", 0, 0, 100, 0, 100, 1),
    angle("Motion Hue", 0),
    percentSlider("Motion Lightness", 100, 0, 10000, 0, 200, 1),
    percentSlider("Motion Saturation", 100, 0, 10000, 0, 200, 1),
    collapsedGroupEnd(),
};

// The head of the generators that give births per second (Emitter, Transporter): the rate,
// then "Molecule Mode" and the "Molecules" group up to its slots.
inline constexpr ParamRow kBirthRateHeadRows[] = {
    floatSlider("Number[/sec]", 100, 0, 1000000, 0, 200, 1),
    popup("Molecule Mode", "Sequential|Random", 1, PF_ParamFlag_CANNOT_TIME_VARY),
    groupStart("Molecules"),
    intSlider("Molecule Number", 1, 1, 10, 1, 10, kStaticTwirly),
};

// The settings of the sprites that fly from a shape, from the generator's own seed (seedName)
// to "On", then the "Guide" group's start: the Emitter's and the Transporter's alike.
constexpr std::array<ParamRow, 28> flyingSpriteRows(const char* seedName) {
    constexpr PF_ParamFlags kStatic = PF_ParamFlag_CANNOT_TIME_VARY;
    constexpr auto seed = [](const char* name) { return intSlider(name, 0, -1000000, 1000000, 0, 10); };
    constexpr auto fraction = [](const char* name, double dephault) {
        return percentSlider(name, dephault, 0, 100, 0, 100, 1);
    };
    constexpr auto factor = [](const char* name) { return percentSlider(name, 100, 0, 10000, 0, 200, 1); };
    return {{
        seed(seedName),
        checkbox("Reverse", false, kTwirly),
        percentSlider("Scale", 100, 0, 100000, 0, 100, 2),
        checkbox("Graphic Scaling Only", false, kStaticTwirly),
        angle("Rotation", 0),
        groupStart("Orientations"),
        angle("Orientation X", 0),
        angle("Orientation Y", 0),
        angle("Orientation Z", 0),
        angle("Orientation Speed X", 0),
        angle("Orientation Speed Y", 0),
        angle("Orientation Speed Z", 0),
        angle("Scatter Orientation Speed X", 0),
        angle("Scatter Orientation Speed Y", 0),
        angle("Scatter Orientation Speed Z", 0),
        fraction("Min Scatter Orientation Speed", 0),
        checkbox("Transform Orientation", true, kStatic),
        collapsedGroupEnd(),
        checkbox("Auto Orient", true, kStatic),
        fraction("Opacity", 100),
        color("Color", {255, 255, 255, 255}),
        fraction("Color Opacity", 0),
        angle("Hue", 0),
        factor("Lightness"),
        factor("Saturation"),
        seed("Seed"),
        checkbox("On", true),
        groupStart("Guide"),
    }};
}

// "Scatter" with its "Scatter Orientations", closed; offsetLimit bounds "Scatter X", "Y" and
// "Z" both ways.
constexpr std::array<ParamRow, 20> scatterRows(double offsetLimit) {
    return {{
        groupStart("Scatter"),
        percentSlider("Scatter Stretch", 0, -10000, 10000, -100, 100, 1),
        floatSlider("Scatter X", 0, -offsetLimit, offsetLimit, -100, 100, 1),
        floatSlider("Scatter Y", 0, -offsetLimit, offsetLimit, -100, 100, 1),
        floatSlider("Scatter Z", 0, -offsetLimit, offsetLimit, -100, 100, 1),
        percentSlider("Scatter Scale", 0, -10000, 10000, -100, 100, 1),
        checkbox("Scatter Graphic Scaling Only", false, PF_ParamFlag_CANNOT_TIME_VARY),
        angle("Scatter Rotation", 0),
        groupStart("Scatter Orientations"),
        angle("Scatter Orientation X", 0),
        angle("Scatter Orientation Y", 0),
        angle("Scatter Orientation Z", 0),
        collapsedGroupEnd(),
        percentSlider("Scatter Opacity", 0, -10000, 10000, -100, 100, 1),
        angle("Scatter Hue", 0),
        percentSlider("Scatter Lightness", 0, -10000, 10000, -100, 100, 1),
        percentSlider("Scatter Saturation", 0, -10000, 10000, -100, 100, 1),
        intSlider("Scatter Seed", 0, -1000000, 1000000, 0, 10),
        intSlider("Seed for Scatter", 0, -1000000, 1000000, 0, 10),
        groupEnd(),
    }};
}

}  // namespace Common
