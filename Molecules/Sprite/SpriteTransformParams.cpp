// The Molecule Transform effect's parameter list, in identifier order.
#include <iterator>
#include <string>

#include "Common/ParamRows.h"
#include "Sprite/SpriteTransformParams.h"

namespace Common {

namespace {

// A namespace of its own for reading the offsets unqualified: a unity build shares the anonymous
// namespace with the other sources of the folder.
namespace TransformRows {

using namespace SpriteTransformParam;

// Transform Mode carries this flag, which lets init read it once, at bind time.
constexpr PF_ParamFlags kStatic = PF_ParamFlag_CANNOT_TIME_VARY;
// The far bound, in either direction, of the coordinate and scale sliders.
constexpr double kFar = 1000000;

// The rows from Time Mode through the Transform group's In Point and Duration, at consecutive
// identifiers from kTimeMode.
constexpr ParamRow kTopRows[] = {
    popup("Time Mode", "Relative|Absolute", kRelative),
    secondsSlider("Time", 0, -3000, 3000, -10, 10, 5),
    popup("Transform Mode", "In Point & Duration|First & Last", kInPointAndDuration, kStatic),
    intSlider("Number", 1, 0, 10000000, 1, 20),
    secondsSlider("Delay", 0, -3000, 3000, -10, 10, 6),
    groupStart("Transform"),
    secondsSlider("In Point", 0, -3000, 3000, -10, 10, 5),
    secondsSlider("Duration", 1, -3000, 3000, -10, 10, 5),
};
// Adding or removing a row here fails this check until the identifiers move with it, so the
// transform fields always start at kAnchorPoint.
static_assert(std::size(kTopRows) == kAnchorPoint - kTimeMode, "the transform fields follow");

// The fields of the three transform groups, named after their group's prefix.
constexpr ParamRow kTransformFieldRows[] = {
    point("Anchor Point", 50, 50),
    floatSlider("Anchor Point Z", 0, -kFar, kFar, -100, 100, 1),
    point("Position", 50, 50),
    floatSlider("Position Z", 0, -kFar, kFar, -100, 100, 1),
    checkbox("Uniform Scaling", true, kStaticTwirly),
    percentSlider("Scale X", 100, -kFar, 100000, 0, 100, 2),
    percentSlider("Scale Y", 100, -kFar, 100000, 0, 100, 2),
    percentSlider("Scale Z", 100, -kFar, 100000, 0, 100, 2),
    percentSlider("Graphic Scaling", 100, 0, 100000, 0, 100, 2),
    angle("X Rotation", 0),
    angle("Y Rotation", 0),
    angle("Z Rotation", 0),
};
// The group end sits at kTransformTopicEnd, right after the last field.
static_assert(std::size(kTransformFieldRows) == kTransformTopicEnd - kAnchorPoint, "the group end follows");

// "Transition", and "Transition 2" with the suffix " 2"; the group end is added on its own,
// as it carries no name.
constexpr ParamRow kTransitionRows[] = {
    groupStart("Transition"),
    secondsSlider("Transition In Point", 0, -3000, 3000, -10, 10, 5),
    secondsSlider("Transition Duration", 1, -3000, 3000, -10, 10, 5),
    percentSlider("Transition Stretch", 100, 0.001, 10000, 50, 200, 2),
    point("Transition Position", 50, 50),
    floatSlider("Transition Position Z", 0, -100000, 100000, -100, 100, 1),
    percentSlider("Transition Scale", 100, 0, 100000, 0, 100, 2),
    checkbox("Trans. Graphic Scaling Only", false, kStatic),
    angle("Transition Rotation", 0),
    percentSlider("Transition Opacity", 100, 0, 100, 0, 100, 1),
    angle("Transition Hue", 0),
    percentSlider("Transition Lightness", 100, 0, 10000, 0, 200, 1),
    percentSlider("Transition Saturation", 100, 0, 10000, 0, 200, 1),
};
// The group end is added on its own at kTransitionTopicEnd + shift, just after these rows.
static_assert(std::size(kTransitionRows) == kTransitionTopicEnd - kTransitionTopic, "the group end follows");

// Scatter closes the whole list, so its group end is one of its rows.
constexpr ParamRow kScatterRows[] = {
    groupStart("Scatter"),
    percentSlider("Scatter Stretch", 0, -10000, 10000, -100, 100, 1),
    floatSlider("Scatter X", 0, -kFar, kFar, -100, 100, 1),
    floatSlider("Scatter Y", 0, -kFar, kFar, -100, 100, 1),
    floatSlider("Scatter Z", 0, -kFar, kFar, -100, 100, 1),
    percentSlider("Scatter Scale", 0, -10000, 10000, -100, 100, 1),
    checkbox("Scatter Graphic Scaling Only", false, kStatic),
    angle("Scatter Rotation", 0),
    percentSlider("Scatter Opacity", 0, -10000, 10000, -100, 100, 1),
    angle("Scatter Hue", 0),
    percentSlider("Scatter Lightness", 0, -10000, 10000, -100, 100, 1),
    percentSlider("Scatter Saturation", 0, -10000, 10000, -100, 100, 1),
    intSlider("Scatter Seed", 0, -1000000, 1000000, 0, 10),
    intSlider("Seed for Scatter", 0, -1000000, 1000000, 0, 10),
    groupEnd(),
};
// The scatter rows must end exactly at kParamCount, the end of the identifiers.
static_assert(std::size(kScatterRows) == kParamCount - kScatterTopic, "the last group closes the list");

// A row under a name made at run time.
PF_Err addNamedRow(PF_InData* in_data, ParamRow row, int id, const std::string& name) {
    // row is a copy, so the table keeps its name; the pointer into name stays valid until
    // addParamRow returns.
    row.name = name.c_str();
    return addParamRow(in_data, row, id);
}

// The transform fields with identifiers from firstId, each name behind prefix.
PF_Err addTransformFields(PF_InData* in_data, int firstId, const std::string& prefix) {
    int id = firstId;
    // Example: prefix "First " names the first field "First Anchor Point". Identifiers run
    // firstId, firstId + 1 and so on, in table order.
    for (const ParamRow& row : kTransformFieldRows) {
        if (const PF_Err err = addNamedRow(in_data, row, id++, prefix + row.name)) return err;
    }
    return PF_Err_NONE;
}

PF_Err addTransformGroup(PF_InData* in_data, int topic, const std::string& prefix) {
    // The group start is named prefix + "Transform" and sits at topic. The twelve fields follow
    // from topic + 1, and the group end sits at topic + 13.
    PF_Err err = addNamedRow(in_data, groupStart(""), topic, prefix + "Transform");
    if (!err) err = addTransformFields(in_data, topic + 1, prefix);
    if (!err) err = addParamRow(in_data, groupEnd(), topic + 1 + int(std::size(kTransformFieldRows)));
    return err;
}

PF_Err addTransitionGroup(PF_InData* in_data, int shift, const char* suffix) {
    // The rows start at kTransitionTopic + shift; suffix " 2" marks the second group's names.
    PF_Err err = addParamRows(in_data, kTransitionRows, kTransitionTopic + shift, suffix);
    if (!err) err = addParamRow(in_data, groupEnd(), kTransitionTopicEnd + shift);
    return err;
}

}  // namespace TransformRows

}  // namespace

// Adds every row in identifier order: the top rows, the Transform fields and their end, First and
// Last Transform, both Transition groups and Scatter. Each step runs only if every earlier step
// succeeded.
PF_Err SpriteTransformParamsSetup(PF_InData* in_data) {
    using namespace TransformRows;
    PF_Err err = addParamRows(in_data, kTopRows, kTimeMode);
    // The Transform group's start is the last of the top rows, so only its fields and end are
    // added here, without a prefix.
    if (!err) err = addTransformFields(in_data, kAnchorPoint, "");
    if (!err) err = addParamRow(in_data, groupEnd(), kTransformTopicEnd);
    if (!err) err = addTransformGroup(in_data, kFirstTransformTopic, "First ");
    if (!err) err = addTransformGroup(in_data, kLastTransformTopic, "Last ");
    if (!err) err = addTransitionGroup(in_data, 0, "");
    if (!err) err = addTransitionGroup(in_data, kTransition2Shift, " 2");
    if (!err) err = addParamRows(in_data, kScatterRows, kScatterTopic);
    return err;
}

}  // namespace Common
