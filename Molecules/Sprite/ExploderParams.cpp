#include "Sprite/ExploderParams.h"

#include <iterator>

#include "Atom/ParamRows.h"
#include "Sprite/ShapeBlockUi.h"
#include "Sprite/SharedParamRows.h"

namespace Common {

namespace {

using namespace ExploderBlock;

constexpr double kMillion = 1000000;

constexpr const char* kTypeItems =
    "Point|(-|Line|Path|Text Layer|(-|Plane|Layer|Disk|Ring|(-|Cuboid|Sphere|Sphere(Surface)";


// Offsets 0 .. 25: the type, the frame, the transform and the outline sources.
constexpr ParamRow kHeadRows[] = {
    popup("Exploder Type", kTypeItems, ExploderType::kCuboid, kStaticTwirly),
    groupStart("Exploder Axes"),
    angle("Exploder X Axis", 0),
    angle("Exploder Y Axis", 0),
    angle("Exploder Z Axis", 0),
    checkbox("Exploder Axis Auto Orient", false),
    groupEnd(),
    groupStart("Exploder Transform"),
    point("Exploder Anchor Point", 50, 50),
    floatSlider("Exploder Anchor Point Z", 0, -kMillion, kMillion, -100, 100, 1),
    point("Exploder Position", 50, 50),
    floatSlider("Exploder Position Z", 0, -kMillion, kMillion, -100, 100, 1),
    percentSlider("Exploder Scale", 100, -kMillion, 100000, 0, 100, 2),
    angle("Exploder X Rotation", 0),
    angle("Exploder Y Rotation", 0),
    angle("Exploder Z Rotation", 0),
    groupEnd(),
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
static_assert(std::size(kHeadRows) == kLayerDetails, "the layer details follow the layer popup");
static_assert(kLayerDetails + std::size(kLayerDetailsRows) == kUseNumber, "the shape inputs follow the details");

// Offsets 46 .. 58: the sizes and numbers of the geometric shapes.
constexpr ParamRow kShapeRows[] = {
    checkbox("Use Number", false),
    intSlider("Number X", 10, 1, 10000000, 1, 20),
    floatSlider("Width", 500, -100000, 100000, 0, 500, 1),
    percentSlider("Alignment X", 50, -100000, 100000, 0, 100, 2),
    percentSlider("Even Row Offset", 0, -kMillion, kMillion, 0, 100, 1),
    intSlider("Number Y", 10, 1, 10000000, 1, 20),
    floatSlider("Height", 500, -100000, 100000, 0, 500, 1),
    percentSlider("Alignment Y", 50, -100000, 100000, 0, 100, 2),
    intSlider("Number Z", 1, 1, 10000000, 1, 20),
    floatSlider("Depth", 500, -100000, 100000, 0, 500, 1),
    percentSlider("Alignment Z", 50, -100000, 100000, 0, 100, 2),
    checkbox("Exploder Auto Rotate", false),
    checkbox("Exploder Auto Orient", false),
};
static_assert(kUseNumber + std::size(kShapeRows) + std::size(kColorTransitionRows) == kTransition - 1,
              "the transition group follows the colour transition");

// One transition block; the suffix goes after each stem and before its tail.
constexpr auto kTransitionRows = transitionRows(100000);
static_assert(kTransition + std::size(kTransitionRows) + 2 == kTransition2, "two group rows between the blocks");

// Offsets 96 .. 115.
constexpr auto kScatterRows = scatterRows(100000);
static_assert(kTransition2 + std::size(kTransitionRows) + 1 + std::size(kScatterRows) == kCount,
              "the scatter closes the block");

PF_Err addTransitionBlock(PF_InData* in_data, int first, const char* suffix) {
    return addParamRows(in_data, kTransitionRows, first, suffix);
}

}  // namespace

PF_Err ExploderParamsSetup(PF_InData* in_data, int base) {
    PF_Err err = addParamRows(in_data, kHeadRows, base);
    if (!err) err = addParamRows(in_data, kLayerDetailsRows, base + kLayerDetails);
    if (!err) err = addParamRows(in_data, kShapeRows, base + kUseNumber);
    if (!err) err = addParamRows(in_data, kColorTransitionRows, base + kUseNumber + int(std::size(kShapeRows)));
    if (!err) err = addParamRow(in_data, groupStart("Transition"), base + kTransition - 1);
    if (!err) err = addTransitionBlock(in_data, base + kTransition, "");
    if (!err) err = addParamRow(in_data, groupEnd(), base + kTransition + int(std::size(kTransitionRows)));
    if (!err) err = addParamRow(in_data, groupStart("Transition2"), base + kTransition2 - 1);
    if (!err) err = addTransitionBlock(in_data, base + kTransition2, " 2");
    if (!err) err = addParamRow(in_data, groupEnd(), base + kTransition2 + int(std::size(kTransitionRows)));
    if (!err) err = addParamRows(in_data, kScatterRows, base + kTransition2 + int(std::size(kTransitionRows)) + 1);
    return err;
}

PF_Err ExploderUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                            int base, bool) {
    return updateShapeBlockUi(pluginId, in_data, suites, params, base, kCount, ColorTransitionItems::kNormalPerRandom);
}

PF_Err ExploderHandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                           PF_LayerDef*, PF_EventExtra* extra, int base, int guide, Orvane::Vector3<double> position) {
    return handleShapeBlockEvent(pluginId, in_data, out_data, params, extra, base, guide, {}, position);
}

}  // namespace Common
