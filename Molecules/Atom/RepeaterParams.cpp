/*
 * Registers the 112 "Repeater" group parameters with the host in offset order. The layout rows
 * fill positions 0..47. Then each of the main, X and Y axes adds an Order topic and a Transition
 * topic, 16 positions per axis. The scatter and draw-mode rows fill 96..111. Each row goes through
 * addParamRow(s) with its identifier and an optional name suffix. The static_asserts tie the row
 * tables' lengths and the axis layout to the RepeaterGroup offsets, so changing one without the
 * other fails to compile.
 */
#include "Atom/RepeaterParams.h"

#include "Common/ParamRows.h"

namespace Common {

namespace {

// Default of "Color Transition Color"; every channel is 255, so field order does not matter.
constexpr PF_Pixel kWhite{255, 255, 255, 255};

// Items are '|'-separated. The "(-" entries take values 2, 11 and 13, which puts Line at 3, Grid
// at 12 and Plane at 14, as in RepeaterType.
constexpr const char* kTypeItems =
    "Point|(-|Line|Curve|Circle|Spiral|Polygon|Rectangle|Path|Text Layer|(-|Grid|(-|Plane|Disk";

// Offsets 0 .. 47: the layout, its counts and geometry, and the colour transition.
constexpr ParamRow kLayoutRows[] = {
    popup("Repeater Type", kTypeItems, 1, kStaticTwirly),
    point("Repeater Center", 50, 50),
    point("Repeater Point 1", 20, 50),
    point("Repeater Point 2", 40, 25),
    point("Repeater Point 3", 60, 75),
    point("Repeater Point 4", 80, 50),
    popup("Repeater Path", kPathItems, 1),
    checkbox("All Paths", false),
    popup("Text Layer", kTextLayerItems, 1),
    intSlider("Outline Index", 0, 0, 1000000, 0, 10),
    checkbox("All Outlines", true),
    groupStart("Repeater Path Transform"),
    point("Repeater Path Anchor Point", 50, 50),
    point("Repeater Path Position", 50, 50),
    percentSlider("Repeater Path Scale", 100, -1000000, 1000000, 0, 100, 2),
    angle("Repeater Path Rotation", 0),
    groupEnd(),
    popup("Random Mode", "Number|Distance", 1, kStaticTwirly),
    floatSlider("Random Distance", 100, 2, 1000000, 20, 300, 1),
    intSlider("Random Seed", 0, 0, 1000000, 0, 10),
    floatSlider("Delay(sec)", 0, -3000, 3000, -10, 10, 6),
    intSlider("Number X", 1, 0, 10000000, 1, 20),
    floatSlider("Delay X(sec)", 0, -3000, 3000, -10, 10, 6),
    floatSlider("Width", 400, -1000000, 1000000, 0, 500, 1),
    percentSlider("Alignment X", 50, -1000000, 1000000, 0, 100, 2),
    percentSlider("Offset X", 0, -1000000, 1000000, 0, 100, 1),
    intSlider("Number Y", 1, 0, 10000000, 1, 20),
    floatSlider("Delay Y(sec)", 0, -3000, 3000, -10, 10, 6),
    floatSlider("Height", 300, -1000000, 1000000, 0, 500, 1),
    percentSlider("Alignment Y", 50, -1000000, 1000000, 0, 100, 2),
    percentSlider("Offset Y", 0, -1000000, 1000000, 0, 100, 1),
    floatSlider("Border Radius", 0, 0, 1000000, 0, 500, 1),
    percentSlider("Even Row Offset", 0, -1000000, 1000000, 0, 100, 1),
    intSlider("Repeater Sides", 5, 3, 100, 3, 12),
    angle("Central Angle", 360),
    floatSlider("Radius", 250, 0, 1000000, 0, 500, 1),
    floatSlider("Radius 2", 500, 0, 1000000, 0, 500, 1),
    angle("Rotation", 0),
    checkbox("Auto Rotate", true, kTwirly),
    groupStart("Color Transition"),
    popup("Color Transition Mode", "Normal|Per|Random", 1, kStaticTwirly),
    intSlider("Color Transition Per", 3, 1, 1000000, 1, 10),
    intSlider("Color Transition Seed", 0, -1000000, 1000000, 0, 10),
    floatSlider("Color Transition In Point(sec)", 0, -3000, 3000, -10, 10, 5),
    floatSlider("Color Transition Duration(sec)", 1, -3000, 3000, -10, 10, 5),
    color("Color Transition Color", kWhite),
    percentSlider("Color Transition Opacity", 0, 0, 100, 0, 100, 1),
    groupEnd(),
};
// 48 layout rows end just before the main axis's Order topic at offset 48.
static_assert(sizeof(kLayoutRows) / sizeof(kLayoutRows[0]) == RepeaterGroup::kOrderTopic,
              "the orders follow the layout");

// An order subgroup; the caller's suffix names the axis.
constexpr ParamRow kOrderRows[] = {
    popup("Order", kOrderItems, 1, 0),
    intSlider("Order Seed", 0, 0, 1000000, 0, 10, 0),
};

// A transition subgroup; the suffix goes before "(sec)" in the two time names.
constexpr ParamRow kTransitionRows[] = {
    secondsSlider("In Point", 0, -3000, 3000, -10, 10, 5),
    secondsSlider("Duration", 1, -3000, 3000, -10, 10, 5),
    point("Transition Position", 50, 50),
    percentSlider("Transition Scale", 100, -100000, 100000, 0, 100, 2),
    checkbox("Graphic Scaling Only", false),
    angle("Transition Rotation", 0),
    percentSlider("Transition Opacity", 100, 0, 100, 0, 100, 1),
    angle("Transition Hue", 0),
    percentSlider("Transition Lightness", 100, 0, 10000, 0, 200, 1),
    percentSlider("Transition Saturation", 100, 0, 10000, 0, 200, 1),
};

// Offsets 96 .. 111: the scatter topic and the draw mode.
constexpr ParamRow kScatterRows[] = {
    groupStart("Scatter"),
    floatSlider("Scatter Time(sec)", 0, -3000, 3000, -10, 10, 5),
    floatSlider("Scatter X", 0, -1000000, 1000000, -100, 100, 1),
    floatSlider("Scatter Y", 0, -1000000, 1000000, -100, 100, 1),
    percentSlider("Scatter Scale", 0, -10000, 10000, -100, 100, 1),
    checkbox("Scatter Graphic Scaling Only", false),
    angle("Scatter Rotation", 0),
    percentSlider("Scatter Opacity", 0, -10000, 10000, -100, 100, 1),
    angle("Scatter Hue", 0),
    percentSlider("Scatter Lightness", 0, -10000, 10000, -100, 100, 1),
    percentSlider("Scatter Saturation", 0, -10000, 10000, -100, 100, 1),
    intSlider("Scatter Seed", 0, -1000000, 1000000, 0, 10),
    intSlider("Seed for Scatter", 0, -1000000, 1000000, 0, 10),
    groupEnd(),
    popup("Draw Mode", "Simultaneously|Sequentially|Random", 1, 0),
    intSlider("Draw Seed", 0, -1000000, 1000000, 0, 10),
};
// 16 rows fill 96..111, so "Draw Seed" lands on kDrawSeed and the group ends at kCount.
static_assert(sizeof(kScatterRows) / sizeof(kScatterRows[0]) ==
                  RepeaterGroup::kCount - RepeaterGroup::kScatterTopic,
              "the scatter rows close the group");

// The main, X and Y axes each own an "Order" topic and a "Transition" topic, 16
// positions in all. The transition's parameters take the identifiers of the positions
// ten further on, which the topic's end shares.
constexpr int kAxisPositions = 16;
// Main-axis transition members sit at positions 53..62 but take identifiers 63..72. Their group
// end sits at 63 with identifier 63, the same as "In Point".
constexpr int kTransitionIdShift = 10;
// The main axis gets no suffix, so its names are "Order" and "In Point(sec)"; the other axes
// append " X" and " Y".
constexpr const char* kAxisSuffixes[] = {"", " X", " Y"};
// 48 + 3 * 16 = 96, the scatter topic.
static_assert(RepeaterGroup::kOrderTopic + 3 * kAxisPositions == RepeaterGroup::kScatterTopic,
              "three axes fill the middle");
// Checks that the offsets addAxisTopics lays out agree with the enum: order rows at first + 1,
// transition members at first + 5, and each axis 16 positions after the previous one.
static_assert(sizeof(kTransitionRows) / sizeof(kTransitionRows[0]) == RepeaterGroup::Transition::kMemberCount &&
                  RepeaterGroup::kOrder == RepeaterGroup::kOrderTopic + 1 &&
                  RepeaterGroup::kTransition == RepeaterGroup::kOrderTopic + 5 &&
                  RepeaterGroup::kOrderX == RepeaterGroup::kOrder + kAxisPositions &&
                  RepeaterGroup::kTransitionX == RepeaterGroup::kTransition + kAxisPositions &&
                  RepeaterGroup::kOrderYTopic == RepeaterGroup::kOrderTopic + 2 * kAxisPositions &&
                  RepeaterGroup::kOrderY == RepeaterGroup::kOrder + 2 * kAxisPositions &&
                  RepeaterGroup::kTransitionYTopic == RepeaterGroup::kTransitionY - 1 &&
                  RepeaterGroup::kTransitionY == RepeaterGroup::kTransition + 2 * kAxisPositions,
              "each axis lays out its order and transition alike");

// Positions within an axis: first is the Order topic; +1 and +2 are mode and seed; +3 is the Order
// end; +4 is the Transition topic; +5..+14 are the ten members; +15 is the Transition end. For the
// main axis these are 48..63.
PF_Err addAxisTopics(PF_InData* in_data, int first, const char* suffix) {
    const int orderRows = first + 1;
    const int orderEnd = orderRows + 2;
    const int transitionStart = orderEnd + 1;
    const int transitionRows = transitionStart + 1;
    const int transitionEnd = transitionRows + 10;
    PF_Err err = addParamRow(in_data, groupStart("Order"), first, suffix);
    if (!err) err = addParamRows(in_data, kOrderRows, orderRows, suffix);
    // Group ends take no suffix, unlike the topics and rows.
    if (!err) err = addParamRow(in_data, groupEnd(), orderEnd);
    if (!err) err = addParamRow(in_data, groupStart("Transition"), transitionStart, suffix);
    // Only the members are shifted; the topic and its end keep their positions as identifiers.
    if (!err) err = addParamRows(in_data, kTransitionRows, transitionRows + kTransitionIdShift, suffix);
    if (!err) err = addParamRow(in_data, groupEnd(), transitionEnd);
    return err;
}

}  // namespace

// base is the index of the group's first parameter; every later section is placed at base plus its
// offset.
PF_Err RepeaterParamsSetup(PF_InData* in_data, int base) {
    PF_Err err = addParamRows(in_data, kLayoutRows, base);
    // The loop stops at the first refused parameter, and the scatter rows are then skipped.
    for (int axis = 0; axis < 3 && !err; ++axis) {
        err = addAxisTopics(in_data, base + RepeaterGroup::kOrderTopic + axis * kAxisPositions, kAxisSuffixes[axis]);
    }
    if (!err) err = addParamRows(in_data, kScatterRows, base + RepeaterGroup::kScatterTopic);
    return err;
}

}  // namespace Common
