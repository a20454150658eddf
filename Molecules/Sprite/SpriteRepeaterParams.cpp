/*
 * Registers the Molecule Repeater group's parameter rows with the host, starting at a caller-given
 * base so the group can sit at different offsets in different effects. The rows go in fixed offset
 * order: the type popup, the prefixed shape frame, the layout sources, the layer details, the
 * layout inputs, the colour transition, eight axis topics and the scatter. The static_asserts tie
 * each table's size to the next offset constant, so a row added without moving the offsets fails
 * to compile. Setup stops at the first host error. The file also maps a type item to the number of
 * axes its layout uses.
 */
#include "Sprite/SpriteRepeaterParams.h"

#include <iterator>

#include "Common/ParamRows.h"
#include "Sprite/SharedParamRows.h"

namespace Common {

namespace {

// A namespace of its own for reading the offsets unqualified: a unity build shares the anonymous
// namespace with the other sources of the folder.
namespace RepeaterGroupRows {

using namespace SpriteRepeaterGroup;

// The bound of the wide sliders, giving them a range of plus or minus a million.
constexpr double kMillion = 1000000;

// Items are 1-based in the host, and each "(-" separator still takes an index, which is why the
// factory table has Point makers at those places.
constexpr const char* kTypeItems =
    "Point|(-|Line|Curve|Circle|Spiral|Polygon|Rectangle|Path|Text Layer|(-|Grid|Layer|(-|Plane|Disk|(-|Cuboid|"
    "Sphere|Sphere(Surface)";

// Offset 0, then the frame.
constexpr ParamRow kTypeRow = popup("Repeater Type", kTypeItems, 1, kStaticTwirly);

// Offsets 16 .. 32: the layout's points and the sources.
constexpr ParamRow kSourceRows[] = {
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
};
// The type row, the frame rows and the source rows must exactly fill the offsets before
// kLayerDetails.
static_assert(1 + std::size(kShapeFrameRows) + std::size(kSourceRows) == kLayerDetails,
              "the layer details follow the layer popup");

// Offsets 53 .. 78: the inputs of the layouts.
constexpr ParamRow kInputRows[] = {
    popup("Random Mode", "Number|Distance", 1, kStaticTwirly),
    floatSlider("Random Distance", 100, 2, kMillion, 20, 300, 1),
    intSlider("Random Seed", 0, 0, 1000000, 0, 10),
    secondsRow("Delay(sec)", 0, 6),
    intSlider("Number X", 1, 0, 10000000, 1, 20),
    secondsRow("Delay X(sec)", 0, 6),
    floatSlider("Width", 400, -kMillion, kMillion, 0, 500, 1),
    percentSlider("Alignment X", 50, -kMillion, kMillion, 0, 100, 2),
    percentSlider("Offset X", 0, -kMillion, kMillion, 0, 100, 2),
    intSlider("Number Y", 1, 0, 10000000, 1, 20),
    secondsRow("Delay Y(sec)", 0, 6),
    floatSlider("Height", 300, -kMillion, kMillion, 0, 500, 1),
    percentSlider("Alignment Y", 50, -kMillion, kMillion, 0, 100, 2),
    percentSlider("Offset Y", 0, -kMillion, kMillion, 0, 100, 2),
    intSlider("Number Z", 1, 0, 10000000, 1, 20),
    secondsRow("Delay Z(sec)", 0, 6),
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
};
static_assert(kLayerDetails + std::size(kLayerDetailsRows) == kRandomMode, "the inputs follow the details");
static_assert(kRandomMode + std::size(kInputRows) == kColorTransitionTopic, "the colour transition follows");
static_assert(kColorTransitionTopic + std::size(kColorTransitionRows) == kOrderTopic, "then the axis topics");
// Ties the order topic to the opacity row's offset as well as to the table size, so both must
// agree.
static_assert(kOrderTopic == kColorTransitionOpacity + 2, "the axis topics follow the colour transition");

// An order sub-group; the caller's suffix names the axis.
constexpr ParamRow kOrderRows[] = {
    popup("Order", kOrderItems, 1, 0),
    intSlider("Order Seed", 0, 0, 1000000, 0, 10, 0),
};
// Both row tables must match the member offsets the binding code adds to each topic's offset.
static_assert(std::size(kOrderRows) == Order::kMemberCount);

// A transition sub-group; the suffix goes before each row's tail.
constexpr auto kTransitionRows = transitionRows(kMillion);
static_assert(std::size(kTransitionRows) == Transition::kMemberCount);

// The eight axis topics: a topic start named by its stem and suffix, one sub-group, the end.
struct AxisTopic {
    // Offset of the topic's group start from the base.
    int offset;
    const char* stem;
    // Appended to each row's name to tell the axes apart; empty for the shared group.
    const char* suffix;
    const ParamRow* rows;
    // Rows between the start and end rows, used to place the end row.
    int rowCount;
};
// The same row tables serve every axis; only the offset and suffix differ.
constexpr AxisTopic kAxisTopics[] = {
    {kOrderTopic, "Order", "", kOrderRows, Order::kMemberCount},
    {kTransitionTopic, "Transition", "", kTransitionRows.data(), Transition::kMemberCount},
    {kOrderXTopic, "Order", " X", kOrderRows, Order::kMemberCount},
    {kTransitionXTopic, "Transition", " X", kTransitionRows.data(), Transition::kMemberCount},
    {kOrderYTopic, "Order", " Y", kOrderRows, Order::kMemberCount},
    {kTransitionYTopic, "Transition", " Y", kTransitionRows.data(), Transition::kMemberCount},
    {kOrderZTopic, "Order", " Z", kOrderRows, Order::kMemberCount},
    {kTransitionZTopic, "Transition", " Z", kTransitionRows.data(), Transition::kMemberCount},
};
// Each topic takes its rows plus a start and an end row, so the last topic must end right before
// the scatter.
static_assert(kTransitionZTopic + 1 + Transition::kMemberCount + 1 == kScatterTopic, "the scatter closes the topics");

// Offsets 160 .. 179.
constexpr auto kScatterRows = scatterRows(kMillion);
// The scatter rows must run to the group's end, leaving no unfilled offset.
static_assert(std::size(kScatterRows) == kCount - kScatterTopic, "the scatter closes the group");

// Lays out the start row at first, the rows from first + 1 and the end row after them; for the two
// order rows at offset o this gives o, o+1, o+2 and o+3.
PF_Err addAxisTopic(PF_InData* in_data, int base, const AxisTopic& topic) {
    const int first = base + topic.offset;
    PF_Err err = addParamRow(in_data, groupStart(topic.stem), first, topic.suffix);
    if (!err) err = addParamRows(in_data, topic.rows, std::size_t(topic.rowCount), first + 1, topic.suffix);
    if (!err) err = addParamRow(in_data, groupEnd(), first + 1 + topic.rowCount);
    return err;
}

}  // namespace RepeaterGroupRows

}  // namespace

PF_Err SpriteRepeaterParamsSetup(PF_InData* in_data, int base) {
    using namespace RepeaterGroupRows;
    // The type popup sits at the base itself, offset 0.
    PF_Err err = addParamRow(in_data, kTypeRow, base);
    if (!err) err = addPrefixedParamRows(in_data, kShapeFrameRows, base + 1, "Repeater");
    // The sources follow the frame rows directly.
    if (!err) err = addParamRows(in_data, kSourceRows, base + 1 + int(std::size(kShapeFrameRows)));
    if (!err) err = addParamRows(in_data, kLayerDetailsRows, base + kLayerDetails);
    if (!err) err = addParamRows(in_data, kInputRows, base + kRandomMode);
    if (!err) err = addParamRows(in_data, kColorTransitionRows, base + kColorTransitionTopic);
    for (const AxisTopic& topic : kAxisTopics) {
        // The loop stops at the first error, like the chain around it.
        if (err) break;
        err = addAxisTopic(in_data, base, topic);
    }
    if (!err) err = addParamRows(in_data, kScatterRows, base + kScatterTopic);
    return err;
}

// Takes a 0-based item and compares it with the 1-based type constants, so Circle gives 2 axes,
// Grid and Layer give 3, and every other item gives 1.
int getSpriteRepeaterDimensiosn(int typeIndex) {
    switch (typeIndex + 1) {
        case SpriteRepeaterType::kCircle: return 2;
        case SpriteRepeaterType::kGrid:
        case SpriteRepeaterType::kLayer: return 3;
        default: return 1;
    }
}

}  // namespace Common
