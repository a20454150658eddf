#include "Sprite/EmitterParams.h"

#include <array>
#include <iterator>

#include "Atom/ParamRows.h"
#include "Sprite/EmitterBlock.h"
#include "Sprite/ShapeBlockUi.h"
#include "Sprite/SharedParamRows.h"

namespace Common {

namespace {

using namespace EmitterOffset;

constexpr double kMillion = 1000000;

constexpr const char* kTypeItems =
    "Point|(-|Line|Path|Text Layer|(-|Plane|Layer|Disk|Ring|(-|Cuboid|Sphere|Sphere(Surface)";

// Offsets 0 .. 25: the type, the frame, the transform and the outline sources.
constexpr ParamRow kHeadRows[] = {
    popup("Emitter Type", kTypeItems, EmitterType::kCuboid, kStaticTwirly),
    groupStart("Emitter Axes"),
    angle("Emitter X Axis", 0),
    angle("Emitter Y Axis", 0),
    angle("Emitter Z Axis", 0),
    checkbox("Emitter Axis Auto Orient", false),
    groupEnd(),
    groupStart("Emitter Transform"),
    point("Emitter Anchor Point", 50, 50),
    floatSlider("Emitter Anchor Point Z", 0, -kMillion, kMillion, -100, 100, 1),
    point("Emitter Position", 50, 50),
    floatSlider("Emitter Position Z", 0, -kMillion, kMillion, -100, 100, 1),
    percentSlider("Emitter Scale", 100, -kMillion, 100000, 0, 100, 2),
    angle("Emitter X Rotation", 0),
    angle("Emitter Y Rotation", 0),
    angle("Emitter Z Rotation", 0),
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

// The emitter's checkboxes may all be animated.
template <std::size_t N>
constexpr std::array<ParamRow, N> timeVaryingCheckboxes(const ParamRow* rows) {
    std::array<ParamRow, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = rows[i];
        if (out[i].type == PF_Param_CHECKBOX) out[i].flags &= ~PF_ParamFlag_CANNOT_TIME_VARY;
    }
    return out;
}

// Offsets 26 .. 45.
constexpr auto kDetailsRows = timeVaryingCheckboxes<std::size(kLayerDetailsRows)>(kLayerDetailsRows);
static_assert(kLayerDetails + std::size(kDetailsRows) == kUseNumber, "the shape inputs follow the details");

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
    checkbox("Emitter Auto Rotate", false),
    checkbox("Emitter Auto Orient", false),
};
static_assert(kUseNumber + std::size(kShapeRows) == kColorTransition, "the colour transition follows");

// Offsets 59 .. 67: the shared group, whose mode offers Per and Random only.
constexpr std::array<ParamRow, std::size(kColorTransitionRows)> colorTransitionRows() {
    std::array<ParamRow, std::size(kColorTransitionRows)> rows{};
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = kColorTransitionRows[i];
    rows[kColorTransitionMode - kColorTransition].items = "Per|Random";
    return rows;
}
constexpr auto kTransitionRows = colorTransitionRows();
static_assert(kColorTransition + std::size(kTransitionRows) == kScatter, "the scatter follows");

// Offsets 68 .. 87.
constexpr auto kSharedScatterRows = scatterRows(100000);
constexpr auto kScatterRows = timeVaryingCheckboxes<kSharedScatterRows.size()>(kSharedScatterRows.data());
static_assert(kScatter + std::size(kScatterRows) == kCount, "the scatter closes the block");

}  // namespace

PF_Err EmitterParamsSetup(PF_InData* in_data, int base) {
    PF_Err err = addParamRows(in_data, kHeadRows, base);
    if (!err) err = addParamRows(in_data, kDetailsRows, base + kLayerDetails);
    if (!err) err = addParamRows(in_data, kShapeRows, base + kUseNumber);
    if (!err) err = addParamRows(in_data, kTransitionRows, base + kColorTransition);
    if (!err) err = addParamRows(in_data, kScatterRows, base + kScatter);
    return err;
}

PF_Err EmitterUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                           int base, bool) {
    return updateShapeBlockUi(pluginId, in_data, suites, params, base, kCount, ColorTransitionItems::kPerRandom);
}

PF_Err EmitterHandleEvent(int pluginId, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                          PF_LayerDef*, PF_EventExtra* extra, int base, int guide,
                          const Orvane::Matrix4<double>& orientation, Orvane::Vector3<double> position) {
    return handleShapeBlockEvent(pluginId, in_data, out_data, params, extra, base, guide, orientation, position);
}

}  // namespace Common
