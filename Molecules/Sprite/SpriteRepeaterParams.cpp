#include "Sprite/SpriteRepeaterParams.h"

#include <iterator>

#include "Atom/ParamRows.h"

namespace Common {

namespace {

using namespace SpriteRepeaterGroup;

constexpr PF_Pixel kWhite{255, 255, 255, 255};
constexpr PF_ParamFlags kStatic = PF_ParamFlag_CANNOT_TIME_VARY;
constexpr double kMillion = 1000000;

constexpr const char* kTypeItems =
    "Point|(-|Line|Curve|Circle|Spiral|Polygon|Rectangle|Path|Text Layer|(-|Grid|Layer|(-|Plane|Disk|(-|Cuboid|"
    "Sphere|Sphere(Surface)";
constexpr const char* kLayerItems = "Layer 1|Layer 2|Layer 3|Layer 4|Layer 5|Layer 6|Layer 7|Layer 8|Layer 9|Layer 10";
// Nine items are declared: the ninth is the empty one, so "Luminance" is never offered.
constexpr const char* kChannelItems = "Brightness|Red|Green|Blue|Alpha|Lightness|Saturation|Saturation(Cone)||Luminance";
constexpr int kChannelItemCount = 9;

constexpr ParamRow seconds(const char* name, double dephault, int precision) {
    return floatSlider(name, dephault, -3000, 3000, -10, 10, precision);
}
constexpr ParamRow withTail(ParamRow row, const char* tail) {
    row.tail = tail;
    return row;
}
// The end of "Scatter Orientations" is the one topic end that carries the collapse flag.
constexpr ParamRow collapsedGroupEnd() {
    ParamRow row = groupEnd();
    row.flags = kTwirly;
    return row;
}

// Offsets 0 .. 87: the layout, the frame, every layout's inputs and the colour transition.
constexpr ParamRow kMainRows[] = {
    popup("Repeater Type", kTypeItems, 1, kStaticTwirly),
    groupStart("Repeater Axes"),
    angle("Repeater X Axis", 0),
    angle("Repeater Y Axis", 0),
    angle("Repeater Z Axis", 0),
    checkbox("Repeater Axis Auto Orient", false),
    groupEnd(),
    groupStart("Repeater Transform"),
    point("Repeater Anchor Point", 50, 50),
    floatSlider("Repeater Anchor Point Z", 0, -kMillion, kMillion, -100, 100, 1),
    point("Repeater Position", 50, 50),
    floatSlider("Repeater Position Z", 0, -kMillion, kMillion, -100, 100, 1),
    percentSlider("Repeater Scale", 100, -kMillion, 100000, 0, 100, 2),
    angle("Repeater X Rotation", 0),
    angle("Repeater Y Rotation", 0),
    angle("Repeater Z Rotation", 0),
    groupEnd(),
    point("Repeater Point 1", 20, 50),
    point("Repeater Point 2", 40, 25),
    point("Repeater Point 3", 60, 75),
    point("Repeater Point 4", 80, 50),
    popup("Path", kPathItems, 1),
    checkbox("All Paths", false),
    popup("Text Layer", kTextLayerItems, 1),
    intSlider("Outline Index", 0, 0, 1000000, 0, 10),
    checkbox("All Outlines", true),
    groupStart("Path Transform"),
    point("Path Anchor Point", 50, 50),
    point("Path Position", 50, 50),
    percentSlider("Path Scale", 100, -kMillion, kMillion, 0, 100, 2),
    angle("Path Rotation", 0),
    groupEnd(),
    popup("Layer", kLayerItems, 1),
    groupStart("Layer Details"),
    checkbox("Freeze Frame", false, kStatic),
    percentSlider("Stretch", 100, 0.001, 10000, 50, 200, 2),
    seconds("Time Offset(sec)", 0, 5),
    percentSlider("Time(%)", 0, 0, 100, 0, 100, 2),
    percentSlider("Layer Scale", 100, -100000, 100000, 0, 100, 2),
    groupStart("Layer Map"),
    checkbox("Layer Map Scale On", false),
    popupOf("Layer Map Scale Channel", kChannelItems, kChannelItemCount, 1),
    percentSlider("Layer Map Scale", 100, 0, 10000, 0, 100, 1),
    percentSlider("Layer Map Scale Offset", 0, -10000, 10000, 0, 100, 1),
    checkbox("Layer Map Graphic Scaling Only", false, kStatic),
    checkbox("Layer Map Opacity On", true),
    popupOf("Layer Map Opacity Channel", kChannelItems, kChannelItemCount, 5),
    percentSlider("Layer Map Opacity", 100, 0, 10000, 0, 100, 1),
    percentSlider("Layer Map Opacity Offset", 0, -10000, 10000, 0, 100, 1),
    checkbox("Layer Map Color On", true),
    percentSlider("Layer Map Color Opacity", 100, 0, 100, 0, 100, 1),
    groupEnd(),
    groupEnd(),
    popup("Random Mode", "Number|Distance", 1, kStaticTwirly),
    floatSlider("Random Distance", 100, 2, kMillion, 20, 300, 1),
    intSlider("Random Seed", 0, 0, 1000000, 0, 10),
    seconds("Delay(sec)", 0, 6),
    intSlider("Number X", 1, 0, 10000000, 1, 20),
    seconds("Delay X(sec)", 0, 6),
    floatSlider("Width", 400, -kMillion, kMillion, 0, 500, 1),
    percentSlider("Alignment X", 50, -kMillion, kMillion, 0, 100, 2),
    percentSlider("Offset X", 0, -kMillion, kMillion, 0, 100, 2),
    intSlider("Number Y", 1, 0, 10000000, 1, 20),
    seconds("Delay Y(sec)", 0, 6),
    floatSlider("Height", 300, -kMillion, kMillion, 0, 500, 1),
    percentSlider("Alignment Y", 50, -kMillion, kMillion, 0, 100, 2),
    percentSlider("Offset Y", 0, -kMillion, kMillion, 0, 100, 2),
    intSlider("Number Z", 1, 0, 10000000, 1, 20),
    seconds("Delay Z(sec)", 0, 6),
    floatSlider("Depth", 300, -kMillion, kMillion, 0, 500, 1),
    percentSlider("Alignment Z", 50, -kMillion, kMillion, 0, 100, 2),
    floatSlider("Border Radius", 0, 0, kMillion, 0, 500, 1),
    percentSlider("Even Row Offset", 0, -kMillion, kMillion, 0, 100, 1),
    intSlider("Repeater Sides", 5, 3, 100, 3, 12),
    angle("Central Angle", 360),
    floatSlider("Radius", 250, 0, kMillion, 0, 500, 1),
    floatSlider("Radius 2", 500, 0, kMillion, 0, 500, 1),
    checkbox("Auto Rotate", false),
    checkbox("Auto Orient", false),
    groupStart("Color Transition"),
    popup("Color Transition Mode", "Normal|Per|Random", 1, kStaticTwirly),
    intSlider("Color Transition Per", 3, 1, 1000000, 1, 10),
    intSlider("Color Transition Seed", 0, -1000000, 1000000, 0, 10),
    seconds("Color Transition In Point(sec)", 0, 5),
    seconds("Color Transition Duration(sec)", 1, 5),
    color("Color Transition Color", kWhite),
    percentSlider("Color Transition Opacity", 0, 0, 100, 0, 100, 1),
    groupEnd(),
};
static_assert(std::size(kMainRows) == kColorTransitionOpacity + 2, "the axis topics follow the colour transition");
static_assert(kOrderTopic == kColorTransitionOpacity + 2, "the axis topics follow the colour transition");

// An order sub-group; the caller's suffix names the axis.
constexpr ParamRow kOrderRows[] = {
    popup("Order", kOrderItems, 1, 0),
    intSlider("Order Seed", 0, 0, 1000000, 0, 10, 0),
};
static_assert(std::size(kOrderRows) == Order::kMemberCount);

// A transition sub-group; the suffix goes before each row's tail.
constexpr ParamRow kTransitionRows[] = {
    secondsSlider("In Point", 0, -3000, 3000, -10, 10, 5),
    secondsSlider("Duration", 1, -3000, 3000, -10, 10, 5),
    percentSlider("Stretch", 100, 0.001, 10000, 50, 200, 2),
    point("Transition Position", 50, 50),
    withTail(floatSlider("Transition Position", 0, -kMillion, kMillion, -100, 100, 1), " Z"),
    percentSlider("Transition Scale", 100, 0, 100000, 0, 100, 2),
    checkbox("Graphic Scaling Only", false, kStatic),
    angle("Transition Rotation", 0),
    percentSlider("Transition Opacity", 100, 0, 100, 0, 100, 1),
    angle("Transition Hue", 0),
    percentSlider("Transition Lightness", 100, 0, 10000, 0, 200, 1),
    percentSlider("Transition Saturation", 100, 0, 10000, 0, 200, 1),
};
static_assert(std::size(kTransitionRows) == Transition::kMemberCount);

// The eight axis topics: a topic start named by its stem and suffix, one sub-group, the end.
struct AxisTopic {
    int offset;
    const char* stem;
    const char* suffix;
    const ParamRow* rows;
    int rowCount;
};
constexpr AxisTopic kAxisTopics[] = {
    {kOrderTopic, "Order", "", kOrderRows, Order::kMemberCount},
    {kTransitionTopic, "Transition", "", kTransitionRows, Transition::kMemberCount},
    {kOrderXTopic, "Order", " X", kOrderRows, Order::kMemberCount},
    {kTransitionXTopic, "Transition", " X", kTransitionRows, Transition::kMemberCount},
    {kOrderYTopic, "Order", " Y", kOrderRows, Order::kMemberCount},
    {kTransitionYTopic, "Transition", " Y", kTransitionRows, Transition::kMemberCount},
    {kOrderZTopic, "Order", " Z", kOrderRows, Order::kMemberCount},
    {kTransitionZTopic, "Transition", " Z", kTransitionRows, Transition::kMemberCount},
};
static_assert(kTransitionZTopic + 1 + Transition::kMemberCount + 1 == kScatterTopic, "the scatter closes the topics");

// Offsets 160 .. 179.
constexpr ParamRow kScatterRows[] = {
    groupStart("Scatter"),
    percentSlider("Scatter Stretch", 0, -10000, 10000, -100, 100, 1),
    floatSlider("Scatter X", 0, -kMillion, kMillion, -100, 100, 1),
    floatSlider("Scatter Y", 0, -kMillion, kMillion, -100, 100, 1),
    floatSlider("Scatter Z", 0, -kMillion, kMillion, -100, 100, 1),
    percentSlider("Scatter Scale", 0, -10000, 10000, -100, 100, 1),
    checkbox("Scatter Graphic Scaling Only", false, kStatic),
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
};
static_assert(std::size(kScatterRows) == kCount - kScatterTopic, "the scatter closes the group");

PF_Err addAxisTopic(PF_InData* in_data, int base, const AxisTopic& topic) {
    const int first = base + topic.offset;
    PF_Err err = addParamRow(in_data, groupStart(topic.stem), first, topic.suffix);
    if (!err) err = addParamRows(in_data, topic.rows, std::size_t(topic.rowCount), first + 1, topic.suffix);
    if (!err) err = addParamRow(in_data, groupEnd(), first + 1 + topic.rowCount);
    return err;
}

}  // namespace

PF_Err SpriteRepeaterParamsSetup(PF_InData* in_data, int base) {
    PF_Err err = addParamRows(in_data, kMainRows, base);
    for (const AxisTopic& topic : kAxisTopics) {
        if (err) break;
        err = addAxisTopic(in_data, base, topic);
    }
    if (!err) err = addParamRows(in_data, kScatterRows, base + kScatterTopic);
    return err;
}

int getSpriteRepeaterDimensiosn(int typeIndex) {
    switch (typeIndex + 1) {
        case SpriteRepeaterType::kCircle: return 2;
        case SpriteRepeaterType::kGrid:
        case SpriteRepeaterType::kLayer: return 3;
        default: return 1;
    }
}

}  // namespace Common
